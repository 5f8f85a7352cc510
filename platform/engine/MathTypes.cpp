/*
 * Converts between angles in degrees and quaternions, and combines and applies rotations. Euler
 * builds on AngleAxis and the quaternion product, and EulerAngles reverses it, passing its results
 * through Wrap360.
 */
#include "platform/engine/MathTypes.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod keeps the sign, so -90 became 270 above; a tiny negative such as -1e-9 rounds up to
    // exactly 360 when added and must become 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.Length();
    if (length == 0) return Identity();
    axis = axis / length;
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    const Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
    const Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
    const Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
    // The rightmost factor turns a vector first.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix elements of q = qy * qx * qz.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // With X near 90 or -90 degrees, Y and Z turn about the same axis, so the whole turn goes to Y
    // and Z is 0. This branch also keeps rounding from handing asin a value beyond 1.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg * -1.0f;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Needs a unit quaternion. For 90 degrees about Y and v = (0, 0, 1), t is about (1.414, 0, 0) and
// the sum is (1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace engine
