#pragma once
// What a gate shows the player besides its count: the count grows for a moment each
// time a prop is counted, and the camera shakes a little as the gate opens (its
// confetti bursts then too). Looks only: the gate's rules are untouched.
#include "platform/engine/Component.h"

class ScoreCounter;

namespace scenes {

class GateFeedback : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kGrowBy = 0.3f;          // of the count's size, at the peak
    static constexpr float kShakeStrength = 0.12f;  // world units

    void Start() override;
    void LateUpdate() override;

private:
    ScoreCounter* counter_ = nullptr;
    int shownScore_ = 0;
    int baseFontSize_ = 0;
    float growLeft_ = 0;
    bool opened_ = false;
};

}  // namespace scenes
