#pragma once
// A 4 x 4 matrix in OpenGL's column-major order, for the transforms handed to shaders.
// View space is the camera's own: +x right, +y up, +z ahead.
#include <array>

#include "platform/engine/MathTypes.h"

namespace render {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // identity

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, column);
                r.at(row, column) = sum;
            }
        }
        return r;
    }
    // x, y, z, w of the point (x, y, z, 1).
    std::array<float, 4> Transform(engine::Vector3 p) const {
        std::array<float, 4> out{};
        for (int row = 0; row < 4; ++row)
            out[static_cast<size_t>(row)] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
        return out;
    }

    // Moves, turns and scales: translation * rotation * scale.
    static Matrix4 Model(engine::Vector3 position, const engine::Quaternion& rotation, engine::Vector3 scale) {
        Matrix4 r;
        const engine::Vector3 columns[3] = {rotation * engine::Vector3{scale.x, 0, 0},
                                            rotation * engine::Vector3{0, scale.y, 0},
                                            rotation * engine::Vector3{0, 0, scale.z}};
        for (int c = 0; c < 3; ++c) {
            r.at(0, c) = columns[c].x;
            r.at(1, c) = columns[c].y;
            r.at(2, c) = columns[c].z;
        }
        r.at(0, 3) = position.x;
        r.at(1, 3) = position.y;
        r.at(2, 3) = position.z;
        return r;
    }
    // World to view space of an eye at `position` turned by `rotation`.
    static Matrix4 View(engine::Vector3 position, const engine::Quaternion& rotation) {
        const engine::Quaternion inverse = rotation.Inverse();
        Matrix4 r = Model(inverse * (position * -1.0f), inverse, {1, 1, 1});
        return r;
    }
    // View space to clip space; the near plane goes to depth -1 and the far one to 1.
    static Matrix4 Perspective(float halfX, float halfY, float near, float far) {
        Matrix4 r;
        r.at(0, 0) = 1 / halfX;
        r.at(1, 1) = 1 / halfY;
        r.at(2, 2) = (far + near) / (far - near);
        r.at(2, 3) = -2 * far * near / (far - near);
        r.at(3, 2) = 1;
        r.at(3, 3) = 0;
        return r;
    }
    static Matrix4 Orthographic(float halfX, float halfY, float near, float far) {
        Matrix4 r;
        r.at(0, 0) = 1 / halfX;
        r.at(1, 1) = 1 / halfY;
        r.at(2, 2) = 2 / (far - near);
        r.at(2, 3) = -(far + near) / (far - near);
        return r;
    }
};

}  // namespace render
