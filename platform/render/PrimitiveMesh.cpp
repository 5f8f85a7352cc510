/*
 * Builds the vertex and triangle lists of the basic shapes and hands out one shared, constant mesh
 * for each. The builders care about positions and normals but not about winding; a final pass
 * turns each triangle to agree with its normals. A new builder therefore has to supply outward
 * normals and be passed through that same step. Flat faces get corners of their own, while round
 * surfaces use normals that agree where faces meet.
 */
#include "platform/render/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace render {

using engine::Vector3;

namespace {

// A zero vector has no direction, so it becomes straight up instead of dividing by zero.
Vector3 Normalized(Vector3 v) {
    const float length = v.Length();
    return length > 0 ? v / length : Vector3{0, 1, 0};
}

// Orders every triangle's corners so that its face normal agrees with its corner normals.
void OrientOutwards(PrimitiveMesh& mesh) {
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Vector3 a = mesh.positions[mesh.triangles[i]];
        const Vector3 b = mesh.positions[mesh.triangles[i + 1]];
        const Vector3 c = mesh.positions[mesh.triangles[i + 2]];
        // The sum is not normalised because only the sign of the dot product matters.
        const Vector3 outward =
            mesh.normals[mesh.triangles[i]] + mesh.normals[mesh.triangles[i + 1]] + mesh.normals[mesh.triangles[i + 2]];
        // Swapping two corners reverses the winding without moving the triangle. A triangle with
        // no area gives zero and is left alone.
        if (Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0)
            std::swap(mesh.triangles[i + 1], mesh.triangles[i + 2]);
    }
}

// The corners must go round the outline, since the two triangles share the diagonal from a to c.
// With four vertices already in the mesh, the indices added are 4, 5, 6 and 4, 6, 7. Nothing is
// shared between calls, so each quad keeps its own flat normal.
void AddQuad(PrimitiveMesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    for (Vector3 corner : {a, b, c, d}) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back(normal);
    }
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.triangles.push_back(first + index);
}

PrimitiveMesh MakeBox() {
    PrimitiveMesh mesh;
    const float h = 0.5f;
    AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return mesh;
}

// A sphere of radius 0.5 whose upper half is lifted and lower half lowered by `stretch`.
PrimitiveMesh MakeRound(float stretch) {
    PrimitiveMesh mesh;
    const int segments = PrimitiveMesh::kRoundSegments;
    const int rings = PrimitiveMesh::kRoundRings;
    const float pi = std::numbers::pi_v<float>;
    for (int ring = 0; ring <= rings; ++ring) {
        // Runs from 0 at the top pole to pi at the bottom one.
        const float polar = pi * static_cast<float>(ring) / rings;
        const float y = 0.5f * std::cos(polar);
        const float radius = 0.5f * std::sin(polar);
        // With 8 rings, say, rings 0 to 3 move up and rings 4 to 8 move down, the equator being
        // ring 4.
        const float lift = ring * 2 < rings ? stretch : -stretch;
        // The last vertex of a ring repeats the first one's position, so a row holds segments + 1
        // vertices and the triangles need no wrap-around.
        for (int segment = 0; segment <= segments; ++segment) {
            const float azimuth = 2 * pi * static_cast<float>(segment) / segments;
            const Vector3 onSphere{radius * std::cos(azimuth), y, radius * std::sin(azimuth)};
            mesh.positions.push_back(onSphere + Vector3{0, lift, 0});
            // Taken before the lift, so a capsule's ends shade like the halves of a sphere.
            mesh.normals.push_back(Normalized(onSphere));
        }
    }
    // An even ring count puts the equator on a ring, which goes with the lower half; a
    // lifted copy of it tops the capsule's wall.
    if (stretch > 0) {
        // Rows are stored one after another: with 8 rings and 12 segments the equator starts at 4
        // * 13 = 52.
        const auto equator = static_cast<uint32_t>(rings / 2 * (segments + 1));
        const auto top = static_cast<uint32_t>(mesh.positions.size());
        for (int segment = 0; segment <= segments; ++segment) {
            const Vector3 normal = mesh.normals[equator + segment];
            // An equator normal is horizontal and of unit length, so half of it is the point on
            // the sphere's rim. The copy is raised by `stretch` while the original was lowered by
            // it, which makes the wall twice `stretch` tall.
            mesh.positions.push_back(normal * 0.5f + Vector3{0, stretch, 0});
            mesh.normals.push_back(normal);
        }
        for (int segment = 0; segment < segments; ++segment) {
            const uint32_t a = top + segment, b = top + segment + 1, c = equator + segment + 1, d = equator + segment;
            for (uint32_t index : {a, b, c, a, c, d}) mesh.triangles.push_back(index);
        }
        // The upper half's last ring joins the lifted copy of the equator, not the equator.
        for (int ring = 0; ring < rings; ++ring) {
            for (int segment = 0; segment < segments; ++segment) {
                uint32_t a = ring * (segments + 1) + segment, b = a + 1;
                uint32_t d = (ring + 1) * (segments + 1) + segment, c = d + 1;
                // Only the band just above the equator is redirected, ring 3 of 8 for instance.
                // Without this it would stretch down over the wall to the lowered equator.
                if (ring + 1 == rings / 2) {
                    d = top + segment;
                    c = top + segment + 1;
                }
                for (uint32_t index : {a, b, c, a, c, d}) mesh.triangles.push_back(index);
            }
        }
    } else {
        // With no stretch the halves already meet at the equator, so each band simply joins a ring
        // to the next.
        for (int ring = 0; ring < rings; ++ring) {
            for (int segment = 0; segment < segments; ++segment) {
                const uint32_t a = ring * (segments + 1) + segment, b = a + 1;
                const uint32_t d = (ring + 1) * (segments + 1) + segment, c = d + 1;
                for (uint32_t index : {a, b, c, a, c, d}) mesh.triangles.push_back(index);
            }
        }
    }
    return mesh;
}

PrimitiveMesh MakePlane() {
    PrimitiveMesh mesh;
    AddQuad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
    // The square has no thickness, so its single face is flagged instead of adding a second one
    // beneath it.
    mesh.doubleSided = true;
    return mesh;
}

// A cylinder 1 across and 1 tall along y: smooth sides (corner normals point out from
// the axis, so the side shades round) and flat caps.
PrimitiveMesh MakeCylinder() {
    PrimitiveMesh mesh;
    constexpr int n = PrimitiveMesh::kCylinderSegments;
    auto around = [](int i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / n;
        return Vector3{0.5f * std::cos(angle), 0, 0.5f * std::sin(angle)};
    };
    for (int i = 0; i < n; ++i) {
        // The last segment ends at a full turn, which closes the side on the first corner up to
        // rounding.
        const Vector3 a = around(i), b = around(i + 1);
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (Vector3 p :
             {a + Vector3{0, -0.5f, 0}, b + Vector3{0, -0.5f, 0}, b + Vector3{0, 0.5f, 0}, a + Vector3{0, 0.5f, 0}}) {
            mesh.positions.push_back(p);
            mesh.normals.push_back(Normalized({p.x, 0, p.z}));
        }
        for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.triangles.push_back(first + index);
        // Each segment adds its own slice to both caps, from the axis to the rim. The slices have
        // separate vertices because the rim needs a vertical normal here and a sideways one on the
        // wall. Both list their corners in the same order, and the winding pass turns whichever
        // faces inwards.
        for (float y : {-0.5f, 0.5f}) {
            const auto cap = static_cast<uint32_t>(mesh.positions.size());
            for (Vector3 p : {Vector3{0, y, 0}, a + Vector3{0, y, 0}, b + Vector3{0, y, 0}}) {
                mesh.positions.push_back(p);
                mesh.normals.push_back({0, y > 0 ? 1.0f : -1.0f, 0});
            }
            for (uint32_t index : {0u, 1u, 2u}) mesh.triangles.push_back(cap + index);
        }
    }
    return mesh;
}

// A four-sided pyramid on a 1 x 1 base at y = -0.5, its tip at y = 0.5.
PrimitiveMesh MakePyramid() {
    PrimitiveMesh mesh;
    const Vector3 tip{0, 0.5f, 0};
    const Vector3 base[4] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = base[i], b = base[(i + 1) % 4];
        const Vector3 normal = Normalized(Vector3::Cross(b - a, tip - a));
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (Vector3 p : {a, b, tip}) {
            mesh.positions.push_back(p);
            // The middle of the base edge lies outwards from the axis, so a negative product means
            // the normal points inwards. For the first side the cross product is (0, -0.5, 1) and
            // the middle is (0, -0.5, -0.5); the product is negative, so the normal is turned to
            // face up and towards -z.
            mesh.normals.push_back(Vector3::Dot(normal, (a + b) * 0.5f) < 0 ? normal * -1.0f : normal);
        }
        for (uint32_t index : {0u, 1u, 2u}) mesh.triangles.push_back(first + index);
    }
    AddQuad(mesh, base[0], base[1], base[2], base[3], {0, -1, 0});
    return mesh;
}

PrimitiveMesh Oriented(PrimitiveMesh mesh) {
    OrientOutwards(mesh);
    return mesh;
}

}  // namespace

const PrimitiveMesh& PrimitiveMesh::For(engine::PrimitiveShape shape) {
    // The first call builds all the shapes, whichever one is asked for. Function-local statics are
    // initialised once even if threads race here, and the returned references stay valid until the
    // program's statics are destroyed.
    static const PrimitiveMesh box = Oriented(MakeBox());
    static const PrimitiveMesh sphere = Oriented(MakeRound(0));
    // Half a unit of stretch each way makes the capsule 2 tall and 1 across.
    static const PrimitiveMesh capsule = Oriented(MakeRound(0.5f));
    static const PrimitiveMesh plane = Oriented(MakePlane());
    static const PrimitiveMesh cylinder = Oriented(MakeCylinder());
    static const PrimitiveMesh pyramid = Oriented(MakePyramid());
    switch (shape) {
        case engine::PrimitiveShape::Box:
            return box;
        case engine::PrimitiveShape::Sphere:
            return sphere;
        case engine::PrimitiveShape::Capsule:
            return capsule;
        case engine::PrimitiveShape::Plane:
            return plane;
        case engine::PrimitiveShape::Cylinder:
            return cylinder;
        case engine::PrimitiveShape::Pyramid:
            return pyramid;
    }
    // Reached only by a value outside the listed shapes, which gets the box.
    return box;
}

}  // namespace render
