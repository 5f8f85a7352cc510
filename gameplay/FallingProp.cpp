/*
 * Takes the container from hanging to falling to open, with one flag guarding each step. The
 * player's trigger entry hands the body to physics, and the first collision hides the shell and
 * activates the children.
 */
#include "gameplay/FallingProp.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void FallingProp::OnTriggerEnter(engine::Collider& other) {
    // Each of the vehicle's colliders reports its own entry; the container falls once.
    if (falling_ || !other.CompareTag("Player")) return;
    auto* body = GetComponent<engine::Rigidbody>();
    // Checked before falling_ is set, so a container without a body still counts as closed.
    if (!body) return;
    falling_ = true;
    body->SetKinematic(false);
    // One draw is used for all three axes.
    body->SetAngularVelocity(engine::Vector3::One() * engine::Random::Range(-kMaxSpin, kMaxSpin));
}

void FallingProp::OnCollisionEnter(const engine::Collision& /*collision*/) {
    if (opened_) return;
    opened_ = true;
    for (engine::Collider* own : gameObject().GetComponents<engine::Collider>()) {
        // Solid colliders go so that the shell no longer blocks the released props.
        if (!own->isTrigger()) own->SetEnabled(false);
    }
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(true);
}
