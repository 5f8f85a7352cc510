#pragma once
// Builds a low-poly Mesh from parts, each flat-shaded in one colour: boxes and prisms
// (cylinders, cones, pyramids and frustums around an axis), each placed by a centre
// and a turn. Faces are oriented outwards whatever order the parts' corners come in.
#include <memory>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Mesh.h"

namespace engine {

struct PartPlacement {
    Vector3 center;
    Quaternion rotation = Quaternion::Identity();
};

class MeshBuilder {
public:
    // A box of `size` around the placement's centre.
    MeshBuilder& AddBox(PartPlacement at, Vector3 size, Color color);
    // A prism along the placement's y axis, `height` tall around its centre, with
    // `sides` sides and radii from bottom to top (a top of 0 makes a cone or pyramid).
    // More than kSmoothSides sides shade round; fewer show their faces.
    MeshBuilder& AddPrism(PartPlacement at, int sides, float bottomRadius, float topRadius, float height, Color color);

    static constexpr int kSmoothSides = 8;

    // The mesh built so far, shared for drawing; the builder starts again empty.
    std::shared_ptr<const Mesh> Build();

private:
    void AddFace(const Vector3* corners, int count, Vector3 normal, Color color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward);

    Mesh mesh_;
};

}  // namespace engine
