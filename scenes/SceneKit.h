#pragma once
// Small builders shared by the scene data: child objects, primitive shapes with their
// colliders, widgets on the reference canvas and simple animators.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/MeshRenderer.h"

namespace engine {
class Animator;
class BoxCollider;
class Material;
class RectTransform;
class Text;
}  // namespace engine

namespace scenes {

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition = {});

// A visible box of `size` centred on the object, drawn with `material`.
// The block's mesh casts no shadow: ground that only receives them.
engine::GameObject& CastsNoShadow(engine::GameObject& block);
engine::MeshRenderer& AddMesh(engine::GameObject& object, std::shared_ptr<engine::Material> material,
                              engine::PrimitiveShape shape = engine::PrimitiveShape::Box);

// A child drawn as a box of `size` at `center` (the child's scale carries the size),
// with a solid collider of the same box unless `solid` is false.
engine::GameObject& SolidBlock(engine::GameObject& parent, const std::string& name, engine::Vector3 center,
                               engine::Vector3 size, std::shared_ptr<engine::Material> material, bool solid = true,
                               float friction = 0.5f);

// A trigger box on the object itself.
engine::BoxCollider& TriggerBox(engine::GameObject& object, engine::Vector3 center, engine::Vector3 size);

// Widgets. Positions are the pivot's offset from the parent's centre, in canvas pixels.
engine::RectTransform& Rect(engine::GameObject& object, engine::Vector2 position, engine::Vector2 size);
engine::RectTransform& Stretch(engine::GameObject& object);
engine::GameObject& Widget(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size);
// White text with an ink outline and a soft shadow (reference pixels).
inline constexpr float kLabelOutline = 4;
inline constexpr float kLabelShadow = 6;
engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                    const std::string& text, int fontSize);
// Turns a label into ink text for the light panels: an outline in its own colour would
// only smear the glyphs.
engine::Text& Ink(engine::Text& label);

// An animator whose triggers each enter the state of the same name from any state;
// the first state is the default.
engine::Animator& TriggerAnimator(engine::GameObject& object, const std::vector<std::string>& triggers,
                                  float stateSeconds = 0.5f);

}  // namespace scenes
