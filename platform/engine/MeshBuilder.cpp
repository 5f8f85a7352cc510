/*
 * Turns boxes and prisms into corners and triangle indices appended to one growing mesh_. Every
 * face gets corners of its own, shared with no neighbour, so edges can stay sharp. Boxes and prism
 * caps go through AddFace; prism sides push their corners directly, because round shading needs a
 * different normal at each. Both end in AddTriangle, which settles the winding, and Build hands
 * the mesh over.
 */
#include "platform/engine/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

namespace {

// A zero vector has no direction, so it becomes straight up rather than NaN.
Vector3 Normalized(Vector3 v) {
    const float length = v.Length();
    return length > 0 ? v / length : Vector3{0, 1, 0};
}

}  // namespace

// The three corners must already be in mesh_.positions. With a (0, 0, 0), b (1, 0, 0) and c (0, 1,
// 0) the cross product is (0, 0, 1); if outward is (0, 0, -1) the dot product is -1, so the order
// becomes a, c, b.
void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    const Vector3 pa = mesh_.positions[a], pb = mesh_.positions[b], pc = mesh_.positions[c];
    if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) < 0) std::swap(b, c);
    mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
}

void MeshBuilder::AddFace(const Vector3* corners, int count, Vector3 normal, Color color) {
    const auto first = static_cast<uint32_t>(mesh_.positions.size());
    for (int i = 0; i < count; ++i) {
        mesh_.positions.push_back(corners[i]);
        mesh_.normals.push_back(normal);
        mesh_.colors.push_back(color);
    }
    // A fan from the first corner: four corners give 0, 1, 2 and 0, 2, 3. This fills the face
    // properly only if it is convex and its corners run in order round the edge.
    for (int i = 1; i + 1 < count; ++i) AddTriangle(first, first + i, first + i + 1, normal);
}

MeshBuilder& MeshBuilder::AddBox(PartPlacement at, Vector3 size, Color color) {
    const Vector3 h = size * 0.5f;
    // Each face: its normal axis and the two axes that span it.
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 n = axes[axis], u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        // The dot product with a unit axis picks out one half-size: for size (2, 4, 6) and the y
        // axis, hn is 2, hu is 3 and hv is 1.
        const float hn = Vector3::Dot(h, n), hu = Vector3::Dot(h, u), hv = Vector3::Dot(h, v);
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 c = n * (side * hn);
            Vector3 corners[4] = {c - u * hu - v * hv, c + u * hu - v * hv, c + u * hu + v * hv, c - u * hu + v * hv};
            for (Vector3& corner : corners) corner = at.center + at.rotation * corner;
            AddFace(corners, 4, at.rotation * (n * side), color);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddPrism(PartPlacement at, int sides, float bottomRadius, float topRadius, float height,
                                   Color color) {
    // Fewer than three sides would enclose no volume.
    sides = std::max(sides, 3);
    const float pi = std::numbers::pi_v<float>;
    const float y0 = -0.5f * height, y1 = 0.5f * height;
    auto ring = [&](int i, float radius, float y) {
        const float angle = 2 * pi * static_cast<float>(i) / static_cast<float>(sides);
        return Vector3{radius * std::cos(angle), y, radius * std::sin(angle)};
    };
    auto place = [&](Vector3 p) { return at.center + at.rotation * p; };
    // The side's slope: a cone's sides lean outwards-up by the radii's difference.
    const float slope = height > 0 ? (bottomRadius - topRadius) / height : 0;
    const bool smooth = sides > kSmoothSides;
    for (int i = 0; i < sides; ++i) {
        // On the last side i + 1 equals sides, a full turn, so the ring closes on its first corner
        // without a modulo.
        const Vector3 b0 = ring(i, bottomRadius, y0), b1 = ring(i + 1, bottomRadius, y0);
        const Vector3 t0 = ring(i, topRadius, y1), t1 = ring(i + 1, topRadius, y1);
        // Radii 2 and 1 over a height of 2 give a slope of 0.5, so at angle 0 the normal is (1,
        // 0.5, 0) before scaling, square to the side.
        auto sideNormal = [&](float angle) {
            return at.rotation * Normalized(Vector3{std::cos(angle), slope, std::sin(angle)});
        };
        const float a0 = 2 * pi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2 * pi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vector3 faceNormal = sideNormal(0.5f * (a0 + a1));
        const auto first = static_cast<uint32_t>(mesh_.positions.size());
        const Vector3 corners[4] = {b0, b1, t1, t0};
        const Vector3 normals[4] = {sideNormal(a0), sideNormal(a1), sideNormal(a1), sideNormal(a0)};
        for (int k = 0; k < 4; ++k) {
            mesh_.positions.push_back(place(corners[k]));
            mesh_.normals.push_back(smooth ? normals[k] : faceNormal);
            mesh_.colors.push_back(color);
        }
        // A cone's tip is one point: only one of the quad's triangles has an area there.
        if (bottomRadius > 0) AddTriangle(first, first + 1, first + 2, faceNormal);
        if (topRadius > 0) AddTriangle(first, first + 2, first + 3, faceNormal);
    }
    for (const auto& [radius, y, up] : {std::tuple{bottomRadius, y0, -1.0f}, std::tuple{topRadius, y1, 1.0f}}) {
        // An end without a radius is a tip and gets no cap.
        if (!(radius > 0)) continue;
        std::vector<Vector3> cap;
        for (int i = 0; i < sides; ++i) cap.push_back(place(ring(i, radius, y)));
        AddFace(cap.data(), sides, at.rotation * Vector3{0, up, 0}, color);
    }
    return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::Build() {
    auto built = std::make_shared<const Mesh>(std::move(mesh_));
    // The move leaves plain members such as doubleSided as they were; this resets them too.
    mesh_ = {};
    return built;
}

}  // namespace engine
