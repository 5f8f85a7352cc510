#pragma once
// A power-up that attaches an effect object to the vehicle while held.
#include "gameplay/IBonus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class InstantiationBonus : public engine::Component, public IBonus {
public:
    engine::Template effect;
    engine::Handle<engine::Collider> myCollider;
    engine::Handle<engine::GameObject> bonusEffect;

    void Awake() override;
    void ApplyBonus(engine::Transform& target) override;
    void RemoveBonus() override;
};
