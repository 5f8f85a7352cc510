#pragma once
// A sprite drawn in its RectTransform, tinted by a colour, optionally filled only in
// part (a countdown ring, a progress bar).
#include <memory>
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Widget.h"

namespace engine {

class Material;
class Sprite;

class Image : public Widget {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Material> material;
    Color color = Color::White();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // The sprite's name, or empty without one.
    const std::string& spriteName() const;
    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1 (a NaN counts as 0).
    void SetFillAmount(float amount);
    // Sizes the RectTransform to the sprite's pixel size.
    void SetNativeSize();

private:
    float fillAmount_ = 1;
};

}  // namespace engine
