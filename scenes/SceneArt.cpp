/*
 * Looks interface sprites up by name in the shared atlas and puts them on images and buttons,
 * which stay untouched when the normal sprite is missing.
 */
#include "scenes/SceneArt.h"

#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"

namespace scenes {

std::shared_ptr<engine::Sprite> Art(const std::string& name) { return engine::SpriteAtlas::Shared().GetSprite(name); }

bool Dress(engine::Image& image, const std::string& spriteName) {
    std::shared_ptr<engine::Sprite> sprite = Art(spriteName);
    if (!sprite) return false;
    image.sprite = std::move(sprite);
    image.color = engine::Color::White();
    return true;
}

void DressButton(engine::Button& button, engine::Image& image, const std::string& style) {
    if (!Dress(image, "button_" + style)) return;
    // Set only once the normal sprite is in place; a style without a pressed sprite gets null
    // here.
    button.pressedSprite = Art("button_" + style + "_pressed");
}

}  // namespace scenes
