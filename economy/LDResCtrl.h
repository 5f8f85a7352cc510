#pragma once
// The lucky-draw scene's shared pictures: the digit atlas ("0" to "9"), the decimal
// point and thousands separator, the scratch-card theme atlas and icon atlas, and which
// icons belong to which scratch-card theme (the theme's main icon first, then its four
// grey icons).
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

class LDResCtrl : public engine::Component {
public:
    static constexpr const char* kIconPrefix = "cardIcon";
    static constexpr int kThemeCount = 5;

    inline static engine::Handle<LDResCtrl> sInstance;

    // Set by the scene.
    std::shared_ptr<engine::SpriteAtlas> digitAtlas;
    std::shared_ptr<engine::SpriteAtlas> themeAtlas;
    std::shared_ptr<engine::SpriteAtlas> ggkIconAtlas;
    std::shared_ptr<engine::Sprite> dotSpr;
    std::shared_ptr<engine::Sprite> pointSpr;

    static const std::array<std::vector<int>, kThemeCount> theme2Icon;

    // The theme's main icon; 0 for a theme outside 0 to 4.
    int GetThemeMainIcon(int themeID) const;
    // The theme's four grey icons; empty for a theme outside 0 to 4.
    std::vector<int> GetGreyIcon(int themeID) const;
    // The icon atlas's picture "cardIcon" + iconID; null without the scene's atlas.
    static std::shared_ptr<engine::Sprite> GetThemeIcon(int iconID);
    // The digit atlas's picture of one character ('0' to '9'), the point for '.' and the
    // separator for ','; null for anything else or without the atlas.
    std::shared_ptr<engine::Sprite> GetDigit(char character) const;

    void Awake() override;
    void OnDestroy() override;
};
