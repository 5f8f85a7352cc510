#pragma once
// A loose prop on the road (tag "Prop"): sounds on its first contact with the vehicle
// or another prop, then drops this behaviour so it sounds only once.
#include "platform/engine/Component.h"

class Prop : public engine::Component {
public:
    static constexpr const char* kTag = "Prop";

    void OnCollisionEnter(const engine::Collision& collision) override;
};
