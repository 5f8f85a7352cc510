/*
 * Start places the object at its starting point, and Update then recomputes the position from
 * elapsed time, reading the target's position afresh so that a moving target is still met at the
 * end.
 */
#include "platform/engine/TransformTween.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

void TransformTween::Start() {
    if (!fromSet) SetFrom(transform().position());
    transform().SetPosition(from);
}

void TransformTween::Update() {
    if (finished_) return;
    if (!target.valid()) {
        finished_ = true;
        return;
    }
    elapsed_ += Time::deltaTime();
    const float t = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
    // Quadratic ease-out: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
    const float eased = 1 - (1 - t) * (1 - t);
    const Vector3 to = target->transform().position();
    transform().SetPosition(from + (to - from) * eased);
    finished_ = t >= 1;
}

}  // namespace engine
