/*
 * Reacts only to contacts tagged Player or Prop, so other contacts leave it in place; it removes
 * itself last, since nothing may use the component afterwards.
 */
#include "gameplay/Prop.h"

#include "gameplay/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"

void Prop::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    const engine::GameObject& other = collision.gameObject();
    if (!other.CompareTag("Player") && !other.CompareTag(kTag)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PropHit();
    gameObject().RemoveComponent(*this);
}
