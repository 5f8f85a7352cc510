#pragma once
// A texture drawn in its RectTransform as it is, without a sprite (a scratch mask, a
// downloaded picture).
#include <memory>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Widget.h"

namespace engine {

class Material;
class Texture2D;

class RawImage : public Widget {
public:
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<Material> material;
    Color color = Color::White();
    Rect uvRect{0, 0, 1, 1};  // the part of the texture shown, in 0..1
};

}  // namespace engine
