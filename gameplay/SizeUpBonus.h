#pragma once
// A power-up that grows the vehicle to 1.5 times its size while held, and shrinks it
// back after the next gate.
#include "gameplay/IBonus.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class SizeUpBonus : public engine::Component, public IBonus {
public:
    static constexpr float kBonusScale = 1.5f;
    static constexpr float kRemoveDelaySeconds = 5;

    float applySpeed = 0.05f;
    float maxSize = 1.2f;  // kept for the scene; the growth uses kBonusScale
    engine::Vector3 startSize;
    engine::Vector3 bonusSize;
    engine::Vector3 wantedSize;
    engine::Handle<engine::GameObject> myTarget;
    engine::Handle<engine::Collider> myCollider;

    void Awake() override;
    void Update() override;
    void ApplyBonus(engine::Transform& target) override;
    void RemoveBonus() override;
};
