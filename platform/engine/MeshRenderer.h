#pragma once
// Makes an object visible in the world as a primitive shape of unit size (scaled by the
// transform) drawn with a material. Clones share the material; give one its own copy
// to colour it alone.
#include <memory>

#include "platform/engine/Component.h"

namespace engine {

class Material;

enum class PrimitiveShape { Box, Sphere, Capsule, Plane, Cylinder, Pyramid };

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> material;
    PrimitiveShape shape = PrimitiveShape::Box;
    bool visible = true;
    // Whether it shades what lies beyond it from the light; ground that nothing lies
    // under need not (it costs the renderer a large area for no shadow).
    bool castShadows = true;

    // Drawn: visible, enabled, on an active object.
    bool isDrawn() const { return visible && isActiveAndEnabled(); }
};

}  // namespace engine
