#pragma once
// A named region of a texture, the picture an Image shows. Sprites are shared: widgets
// and atlases hold the same sprite through shared pointers.
#include <memory>
#include <string>

#include "platform/engine/Rect.h"

namespace engine {

class Texture2D;

class Sprite {
public:
    Sprite() = default;
    // The region defaults to the whole texture.
    Sprite(std::string name, std::shared_ptr<Texture2D> texture);
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, Rect rect);

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;  // in texture pixels, origin at the lower left
};

}  // namespace engine
