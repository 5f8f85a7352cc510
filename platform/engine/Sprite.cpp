/*
 * Builds sprites that share ownership of their texture, covering either the whole of it or a given
 * region.
 */
#include "platform/engine/Sprite.h"

#include "platform/engine/Texture2D.h"

namespace engine {

Sprite::Sprite(std::string name_, std::shared_ptr<Texture2D> texture_)
    : name(std::move(name_)), texture(std::move(texture_)) {
    // Null has no size to read, so the rect keeps its default.
    if (texture) rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Sprite::Sprite(std::string name_, std::shared_ptr<Texture2D> texture_, Rect rect_)
    : name(std::move(name_)), texture(std::move(texture_)), rect(rect_) {}

}  // namespace engine
