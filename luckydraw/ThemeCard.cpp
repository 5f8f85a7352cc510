/*
 * Fills a card from its place in the controller's lists, then draws its value, icon and art in
 * three separate steps. UpdateInfo looks everything up by index, while SetRewardID takes row, face
 * and icon from the caller and leaves the theme art alone.
 */
#include "luckydraw/ThemeCard.h"

#include <string>

#include "economy/JsonDataMgr.h"
#include "economy/LDResCtrl.h"
#include "foundation/NumberFormats.h"
#include "luckydraw/CThemeData.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/Text.h"

namespace {

template <class T>
T At(const std::vector<T>& list, int index, T fallback) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : fallback;
}

// The object's own text wins over those of its direct children; deeper levels are not searched.
engine::Text* TextOf(engine::GameObject& object) {
    if (auto* text = object.GetComponent<engine::Text>()) return text;
    for (engine::Transform* child : object.transform().children()) {
        if (auto* text = child->gameObject().GetComponent<engine::Text>()) return text;
    }
    return nullptr;
}

}  // namespace

void ThemeCard::UpdateInfo(int rewardIndex) {
    cardIndex = rewardIndex;
    const LuckyDrawCtrl* state = LuckyDrawCtrl::sInstance;
    if (!state) return;
    rewardID = At(state->ggkRewardList, rewardIndex, -1);
    faceID = At(state->ggkFaceList, rewardIndex, 1);
    const int themes = static_cast<int>(state->ggkThemeList.size());
    // Themes repeat along the cards: with 3 themes, card 7 takes entry 1.
    themeID = themes > 0 ? state->ggkThemeList[static_cast<size_t>(rewardIndex % themes)] : 0;
    iconID = At(LDResCtrl::theme2Icon[static_cast<size_t>(themeID % LDResCtrl::kThemeCount)], 0, 0);
    UpdateFace();
    UpdateIcon();
    UpdateTheme();
}

void ThemeCard::SetRewardID(int id, int faceid, int iconid) {
    rewardID = id;
    faceID = faceid;
    iconID = iconid;
    UpdateFace();
    UpdateIcon();
}

void ThemeCard::UpdateFace() {
    // A negative face shows the row's own value with the coin icon, or 0 if the row is missing.
    // Faces 0 to 9 show the money icon and higher ones the coin, both with the face's value.
    const bool ownValue = faceID < 0;
    const bool money = !ownValue && faceID <= 9;
    if (moneyIcon.valid()) moneyIcon->SetActive(money);
    if (coinIcon.valid()) coinIcon->SetActive(!money);
    if (!digitObj.valid()) return;
    std::string value;
    if (ownValue) {
        const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rewardID);
        value = row ? foundation::NumberFormats::Shortest(row->m_Value) : "0";
    } else {
        value = std::to_string(CThemeData::GetFaceValue(faceID));
    }
    if (engine::Text* text = TextOf(*digitObj)) text->text = value;
}

void ThemeCard::UpdateIcon() {
    if (!iconImage.valid()) return;
    // An icon that is not found leaves the previous picture in place.
    if (auto sprite = LDResCtrl::GetThemeIcon(iconID)) iconImage->sprite = sprite;
}

void ThemeCard::UpdateTheme() {
    if (!cardImage.valid() || !LDResCtrl::sInstance.valid() || !LDResCtrl::sInstance->themeAtlas) return;
    // Themes count from 0 but the art names from 1, so theme 0 asks for the name ending in 1.
    if (auto sprite = LDResCtrl::sInstance->themeAtlas->GetSprite(kThemeArtPrefix + std::to_string(themeID + 1))) {
        cardImage->sprite = sprite;
    }
}
