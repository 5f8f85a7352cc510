#pragma once
// A triangle mesh made by the game: corner positions, normals and colours in the
// object's own units (scaled by its transform). A MeshRenderer draws it in place of a
// primitive shape, the corner colours tinted by the material's colour. Built once and
// shared by every object that shows it; a renderer uploads it the first time it draws
// it, so a mesh is never changed once drawn.
#include <cstdint>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace engine {

struct Mesh {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;     // one a corner
    std::vector<Color> colors;        // one a corner
    std::vector<uint32_t> triangles;  // three corners each, cross(b - a, c - a) pointing out
    bool doubleSided = false;
};

}  // namespace engine
