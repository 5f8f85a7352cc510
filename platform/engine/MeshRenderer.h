#pragma once
// Makes an object visible in the world as a primitive shape of unit size (scaled by the
// transform), or as a mesh of its own when one is set, drawn with a material. Clones
// share the material and the mesh; give one its own material to colour it alone.
#include <memory>

#include "platform/engine/Component.h"

namespace engine {

class Material;
struct Mesh;

enum class PrimitiveShape { Box, Sphere, Capsule, Plane, Cylinder, Pyramid };

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material;
    PrimitiveShape shape = PrimitiveShape::Box;
    // Drawn instead of `shape` when set: its corner colours times the material's colour.
    std::shared_ptr<const Mesh> mesh;
    bool visible = true;
    // Whether it shades what lies beyond it from the light; ground that nothing lies
    // under need not (it costs the renderer a large area for no shadow).
    bool castShadows = true;

    // Drawn: visible, enabled, on an active object.
    bool isDrawn() const { return visible && isActiveAndEnabled(); }
};

}  // namespace engine
