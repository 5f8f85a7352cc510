/*
 * Maps lucky-draw themes to their icon ids and hands out icon and digit sprites, with a null
 * sprite when the atlas for them is not set.
 */
#include "economy/LDResCtrl.h"

#include <string>

#include "platform/engine/SpriteAtlas.h"

// The first id of a row is the theme's main icon and the others are its grey ones. Each id from 1
// to 25 occurs once, so an icon belongs to one theme.
const std::array<std::vector<int>, LDResCtrl::kThemeCount> LDResCtrl::theme2Icon = {{
    {1, 6, 15, 16, 21},
    {2, 10, 11, 20, 22},
    {4, 7, 8, 13, 23},
    {5, 12, 17, 18, 24},
    {3, 9, 14, 19, 25},
}};

namespace {
bool KnownTheme(int themeID) { return themeID >= 0 && themeID < LDResCtrl::kThemeCount; }
}  // namespace

void LDResCtrl::Awake() { sInstance = this; }

void LDResCtrl::OnDestroy() {
    if (sInstance.get() == this) sInstance = nullptr;
}

int LDResCtrl::GetThemeMainIcon(int themeID) const {
    // An unknown theme gives 0, which is no icon id in the table.
    return KnownTheme(themeID) ? theme2Icon[static_cast<size_t>(themeID)].front() : 0;
}

std::vector<int> LDResCtrl::GetGreyIcon(int themeID) const {
    if (!KnownTheme(themeID)) return {};
    const std::vector<int>& icons = theme2Icon[static_cast<size_t>(themeID)];
    // Theme 0 gives 6, 15, 16 and 21. The row must not be empty.
    return {icons.begin() + 1, icons.end()};
}

std::shared_ptr<engine::Sprite> LDResCtrl::GetThemeIcon(int iconID) {
    const LDResCtrl* res = sInstance.get();
    if (!res || !res->ggkIconAtlas) return nullptr;
    return res->ggkIconAtlas->GetSprite(kIconPrefix + std::to_string(iconID));
}

std::shared_ptr<engine::Sprite> LDResCtrl::GetDigit(char character) const {
    if (character == '.') return pointSpr;
    if (character == ',') return dotSpr;
    if (character < '0' || character > '9' || !digitAtlas) return nullptr;
    return digitAtlas->GetSprite(std::string(1, character));
}
