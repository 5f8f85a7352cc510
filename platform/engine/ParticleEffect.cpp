/*
 * Runs the effect's clock: OnEnable may start it, Update adds frame time, and reaching duration
 * either wraps the clock or calls Stop.
 */
#include "platform/engine/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

void ParticleEffect::Play() {
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::Stop() {
    if (!playing_) return;
    // Cleared before the action, so a further Stop returns at once.
    playing_ = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject().SetActive(false);
            break;
        case StopAction::Destroy:
            gameObject().engine().Destroy(gameObject());
            break;
    }
}

float ParticleEffect::normalizedTime() const {
    if (duration <= 0) return 1;
    return std::clamp(time_ / duration, 0.0f, 1.0f);
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::Update() {
    if (!playing_) return;
    time_ += static_cast<float>(gameObject().engine().deltaTime());
    if (time_ < duration) return;
    if (loop && duration > 0) {
        // Keeps the overshoot: 2.3 seconds into a 1 second loop carries on from 0.3.
        time_ = std::fmod(time_, duration);
        return;
    }
    Stop();
}

}  // namespace engine
