/*
 * Keeps shared sprites in a map behind one instance created on first use.
 */
#include "platform/engine/SpriteAtlas.h"

#include "platform/engine/Sprite.h"

namespace engine {

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas shared;
    return shared;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    const std::string name = sprite->name;
    // The key is the name at this moment; renaming the sprite later does not move its entry.
    sprites_[name] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    const auto found = sprites_.find(name);
    return found == sprites_.end() ? nullptr : found->second;
}

}  // namespace engine
