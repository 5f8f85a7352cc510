#include "platform/render/FillMask.h"

#include <cmath>
#include <numbers>

namespace render {

using FillMethod = engine::Image::FillMethod;

FillMask FillMask::Of(const engine::Image& image) {
    return {image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount()};
}

namespace {

// The angle in degrees from `start` to the point's direction, turning clockwise on
// screen (with y up) or the other way; in [0, 360).
float SweepAngle(float dx, float dy, float startDegrees, bool clockwise) {
    float degrees = std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>;
    float sweep = clockwise ? startDegrees - degrees : degrees - startDegrees;
    sweep = std::fmod(sweep, 360.0f);
    if (sweep < 0) sweep += 360.0f;
    return sweep;
}

}  // namespace

bool FillMask::Contains(float u, float v) const {
    if (amount >= 1) return true;
    if (amount <= 0) return false;
    switch (method) {
        case FillMethod::Horizontal:
            return origin == 1 ? u >= 1 - amount : u <= amount;
        case FillMethod::Vertical:
            return origin == 1 ? v >= 1 - amount : v <= amount;
        case FillMethod::Radial90: {
            // Around a corner: bottom left, top left, top right, bottom right.
            static constexpr float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kStart[4] = {90, 0, 270, 180};  // the edge the sweep starts from
            const int corner = origin & 3;
            const float start = clockwise ? kStart[corner] : kStart[corner] - 90;
            return SweepAngle(u - kCorners[corner][0], v - kCorners[corner][1], start, clockwise) <= amount * 90;
        }
        case FillMethod::Radial180: {
            // Around the middle of an edge: bottom, left, top, right.
            static constexpr float kCentres[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kStart[4] = {180, 90, 0, 270};
            const int edge = origin & 3;
            const float start = clockwise ? kStart[edge] : kStart[edge] - 180;
            return SweepAngle(u - kCentres[edge][0], v - kCentres[edge][1], start, clockwise) <= amount * 180;
        }
        case FillMethod::Radial360: {
            // From the centre, starting towards the bottom, right, top or left.
            static constexpr float kStart[4] = {270, 0, 90, 180};
            return SweepAngle(u - 0.5f, v - 0.5f, kStart[origin & 3], clockwise) <= amount * 360;
        }
    }
    return true;
}

}  // namespace render
