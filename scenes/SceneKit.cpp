/*
 * Builds the small pieces that scenes are put together from: child objects, boxes with optional
 * colliders, canvas widgets, labels and trigger-driven animators. The helpers stack on one
 * another: SolidBlock goes through Child and AddMesh, and Label through Widget and Rect. They
 * return references to what they made or changed, so a caller can go on adjusting it. No state is
 * kept here; label colours are read from the shared palette at the time of the call.
 */
#include "scenes/SceneKit.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Palette.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/physics/BoxCollider.h"

namespace scenes {

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition) {
    engine::GameObject& child = parent.engine().CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::MeshRenderer& AddMesh(engine::GameObject& object, std::shared_ptr<engine::Material> material,
                              engine::PrimitiveShape shape) {
    auto& mesh = object.AddComponent<engine::MeshRenderer>();
    mesh.material = std::move(material);
    mesh.shape = shape;
    return mesh;
}

engine::GameObject& SolidBlock(engine::GameObject& parent, const std::string& name, engine::Vector3 center,
                               engine::Vector3 size, std::shared_ptr<engine::Material> material, bool solid,
                               float friction) {
    engine::GameObject& block = Child(parent, name, center);
    // Neither the mesh nor the collider below is given a size, so this one scale sets both and
    // they cannot drift apart.
    block.transform().SetLocalScale(size);
    AddMesh(block, std::move(material));
    if (solid) {
        block.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.material = {.friction = friction}});
    }
    return block;
}

engine::GameObject& CastsNoShadow(engine::GameObject& block) {
    // An object without a mesh passes through unchanged.
    if (auto* mesh = block.GetComponent<engine::MeshRenderer>()) mesh->castShadows = false;
    return block;
}

engine::BoxCollider& TriggerBox(engine::GameObject& object, engine::Vector3 center, engine::Vector3 size) {
    return object.AddComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = center, .size = size, .isTrigger = true});
}

engine::RectTransform& Rect(engine::GameObject& object, engine::Vector2 position, engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform& Stretch(engine::GameObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.StretchToParent();
    return rect;
}

engine::GameObject& Widget(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size) {
    engine::GameObject& widget = parent.engine().CreateObject(name, &parent.transform());
    // The RectTransform is added here, so a caller that wants other anchors or another pivot
    // fetches it with GetComponent instead of adding one.
    Rect(widget, position, size);
    return widget;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size,
                    const std::string& text, int fontSize) {
    engine::GameObject& object = Widget(parent, name, position, size);
    auto& label = object.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = engine::Color::White();
    label.alignment = engine::TextAnchor::MiddleCenter;
    // An outline and a shadow in the palette's ink: white text reads on the sky, the
    // light roads and the yellow barriers alike.
    label.outlineColor = engine::Palette::Shared().Get("ink");
    label.outlineWidth = kLabelOutline;
    label.shadowColor = engine::Palette::Shared().Get("shadow");
    label.shadowOffset = kLabelShadow;
    // Text takes no touches, so a tap on a button's caption reaches the button's own image.
    label.raycastTarget = false;
    return label;
}

// Undoes the outline and shadow that Label set and recolours the text, in place; the reference
// returned is the label passed in.
engine::Text& Ink(engine::Text& label) {
    label.color = engine::Palette::Shared().Get("ink");
    label.outlineWidth = 0;
    label.shadowOffset = 0;
    label.shadowColor = engine::Color::Clear();
    return label;
}

engine::Animator& TriggerAnimator(engine::GameObject& object, const std::vector<std::string>& triggers,
                                  float stateSeconds) {
    auto& animator = object.AddComponent<engine::Animator>();
    // Idle goes in first because the first state is the default. No trigger leads to it.
    animator.AddState({.name = "Idle"});
    for (const std::string& trigger : triggers) {
        animator.AddState({.name = trigger, .lengthSeconds = stateSeconds});
        // Trigger and state share one name: {"Tips"} gives the states Idle and Tips and one
        // transition.
        animator.AddTransition(trigger, trigger);
    }
    return animator;
}

}  // namespace scenes
