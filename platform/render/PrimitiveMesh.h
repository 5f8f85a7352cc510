#pragma once
// The triangle meshes of the MeshRenderer's primitive shapes, in their own units: a box
// of side 1, a sphere of diameter 1, a capsule 1 across and 2 tall along y (a sphere
// split by a cylinder of height 1), a plane of 1 x 1 in x and z facing up, a cylinder
// 1 across and 1 tall along y, and a pyramid on a 1 x 1 base, 1 tall. Round sides have
// smooth corner normals, so they shade round. Every
// triangle's corners run so that cross(b - a, c - a) points out of the shape.
#include <cstdint>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/MeshRenderer.h"

namespace render {

struct PrimitiveMesh {
    static constexpr int kRoundSegments = 16;  // around the y axis
    static constexpr int kRoundRings = 10;     // pole to pole
    static constexpr int kCylinderSegments = 12;

    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> normals;
    std::vector<uint32_t> triangles;  // three corners each
    bool doubleSided = false;         // a plane is seen from both sides

    static const PrimitiveMesh& For(engine::PrimitiveShape shape);
};

}  // namespace render
