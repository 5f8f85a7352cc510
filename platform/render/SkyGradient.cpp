#include "platform/render/SkyGradient.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

SkyGradient::SkyGradient(engine::Quaternion cameraRotation, float tanHalfFov, engine::Color horizon, engine::Color sky)
    : rotation_(cameraRotation), tanHalfFov_(tanHalfFov), horizon_(horizon), sky_(sky) {}

engine::Color SkyGradient::RowColor(float ndcY) const {
    // The ray through the middle of the row; a camera without roll has level rows.
    const engine::Vector3 ray = rotation_ * engine::Vector3{0, ndcY * tanHalfFov_, 1};
    const float level = std::sqrt(ray.x * ray.x + ray.z * ray.z);
    const float degrees = std::atan2(ray.y, level) * 180.0f / std::numbers::pi_v<float>;
    const float t = std::clamp(degrees / kFullSkyDegrees, 0.0f, 1.0f);
    return {horizon_.r + (sky_.r - horizon_.r) * t, horizon_.g + (sky_.g - horizon_.g) * t,
            horizon_.b + (sky_.b - horizon_.b) * t, 1};
}

}  // namespace render
