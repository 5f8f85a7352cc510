/*
 * Watches the gate's counter each frame and reacts to changes: a higher score restarts the text's
 * growth, and confetti turning active shakes the camera once.
 */
#include "scenes/GateFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/ScoreCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "scenes/CameraShake.h"

namespace scenes {

void GateFeedback::Start() {
    counter_ = gameObject().GetComponentInParent<ScoreCounter>();
    // Without a counter above it the component stays idle.
    if (!counter_) return;
    shownScore_ = counter_->localScore;
    if (counter_->scoreText) baseFontSize_ = counter_->scoreText->fontSize;
}

void GateFeedback::LateUpdate() {
    if (!counter_) return;
    if (counter_->localScore > shownScore_) growLeft_ = kGrowSeconds;
    shownScore_ = counter_->localScore;
    if (growLeft_ > 0 && counter_->scoreText && baseFontSize_ > 0) {
        growLeft_ = std::max(0.0f, growLeft_ - engine::Time::deltaTime());
        // Up and back down once: a sine arch over the moment.
        const float arch = std::sin(std::numbers::pi_v<float> * (1 - growLeft_ / kGrowSeconds));
        // Half way through, with 0.125 s left, the arch is 1 and a size of 60 becomes 78. At zero
        // it is back at 60.
        counter_->scoreText->fontSize = static_cast<int>(std::lround(baseFontSize_ * (1 + kGrowBy * arch)));
    }
    const bool opened = counter_->confetti && counter_->confetti->activeSelf();
    if (opened && !opened_) {
        if (CameraShake* shake = gameObject().engine().FindObjectOfType<CameraShake>()) shake->Shake(kShakeStrength);
    }
    // Remembering the state keeps the shake to the frame of the change.
    opened_ = opened;
}

}  // namespace scenes
