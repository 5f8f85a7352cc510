#pragma once
// Makes the piggy bank's jar show its animator's state on screen: a short swell while a
// star drops in, a shake that grows while it breaks, and rest otherwise. Widgets draw
// from their rectangles, so the motion moves and sizes the rectangle.
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace scenes {

class JarMotion : public engine::Component {
public:
    float swell = 0.12f;        // share of the size at the top of the swell
    float shakePixels = 18;     // sideways reach of the shake at its end
    float shakePeriod = 0.08f;  // seconds

    void Start() override;
    void Update() override;

private:
    engine::Vector2 restPosition_;
    engine::Vector2 restSize_;
    float time_ = 0;
};

}  // namespace scenes
