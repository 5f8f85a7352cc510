#pragma once
// The lucky-draw scene's pictures, drawn in code: the digit
// atlas ("0" to "9", the point and the separator), the five scratch-card theme faces,
// the 25 scratch-card icons ("cardIcon1" to "cardIcon25"), the slot machine's symbols,
// and the prize wheel's face, sector icons and pointer. Every picture is a real texture
// region (a sprite of an atlas texture), drawn by the renderer like any other art; an
// atlas is painted when the renderer first draws it, so a run that draws no lucky-draw
// frame paints none.
#include <memory>
#include <vector>

namespace engine {
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace scenes {

struct LuckyDrawArt {
    static constexpr int kDigitWidth = 40;
    static constexpr int kDigitHeight = 64;
    static constexpr int kSlotSymbolCount = 5;
    static constexpr int kIconCount = 25;
    static constexpr int kWheelSectors = 20;

    std::shared_ptr<engine::SpriteAtlas> digitAtlas;
    std::shared_ptr<engine::SpriteAtlas> themeAtlas;  // "theme0" to "theme4"
    std::shared_ptr<engine::SpriteAtlas> ggkIconAtlas;
    std::shared_ptr<engine::Sprite> dotSpr;
    std::shared_ptr<engine::Sprite> pointSpr;
    // Symbol index = position: seven, hoe, ring, diamond, lemon.
    std::vector<std::shared_ptr<engine::Sprite>> slotSymbols;
    std::shared_ptr<engine::Sprite> wheelFace;  // twenty sectors, sector 0 at the bottom
    std::shared_ptr<engine::Sprite> wheelPointer;
    std::shared_ptr<engine::Sprite> cashIcon;
    std::shared_ptr<engine::Sprite> coinIcon;

    // The first call makes the atlases and their sprites (painted later, when drawn);
    // later calls return the same.
    static const LuckyDrawArt& Get();
};

}  // namespace scenes
