/*
 * Plain float vectors, a quaternion and two colour types, passed by value and sharing no state.
 * Vector arithmetic works component by component, while a quaternion turns a vector or chains with
 * another quaternion through its two operator* overloads. Equality is defaulted, so it compares
 * components exactly, with no tolerance for rounding.
 */
#pragma once
// Small value types for positions, rotations and colours. Rotations are stored as
// quaternions; Euler angles are in degrees, applied in the order Z, then X, then Y.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // A zero s gives infinite or NaN components, so a caller tests the divisor first, as
    // Normalized in MeshBuilder.cpp does.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the arguments sets the sign: x (1, 0, 0) with y (0, 1, 0) gives (0, 0, 1), and
    // swapping them gives (0, 0, -1). Triangle winding depends on this.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion Identity() { return {}; }
    // Degrees; rotates about Z, then X, then Y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    Vector3 EulerAngles() const;  // each in [0, 360)
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    // Negating x, y and z undoes the rotation only for a quaternion of unit length; there is no
    // division by the squared length.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    constexpr bool operator==(const Quaternion&) const = default;
};

// Channels are floats with 1 as full strength. A default Color is opaque black, not clear.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// One byte a channel, so full strength is 255 here, not 1.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
