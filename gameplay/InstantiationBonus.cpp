/*
 * Swaps the picked-up item for an effect parented to the vehicle, and ends both when the bonus is
 * removed.
 */
#include "gameplay/InstantiationBonus.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void InstantiationBonus::Awake() { myCollider = GetComponent<engine::Collider>(); }

void InstantiationBonus::ApplyBonus(engine::Transform& target) {
    if (effect.valid()) {
        bonusEffect =
            &gameObject().engine().Instantiate(effect, target.position(), engine::Quaternion::Identity(), &target);
    }
    // The item is hidden, not destroyed, because RemoveBonus still needs this component and its
    // bonusEffect handle.
    if (myCollider) myCollider->SetEnabled(false);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

void InstantiationBonus::RemoveBonus() {
    engine::Engine& engine = gameObject().engine();
    if (bonusEffect) engine.Destroy(*bonusEffect);
    engine.Destroy(gameObject());
}
