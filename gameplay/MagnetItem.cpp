/*
 * Gives a prop one push as it enters, added to the velocity it already has.
 */
#include "gameplay/MagnetItem.h"

#include "foundation/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void MagnetItem::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Prop")) return;
    Log::printc(other.gameObject().name, "name");
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    const engine::Vector3 centre = centerTrans ? centerTrans->transform().position() : transform().position();
    engine::Vector3 pull = centre - other.transform().position();
    pull.y = 0;
    // The pull is not normalised, so distance sets its strength: 2 units away adds a speed of 10.
    body->SetVelocity(body->velocity() + pull * kPull);
}
