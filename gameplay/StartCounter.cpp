/*
 * Reacts when the vehicle enters the start line: a player that is not ready yet is made ready and
 * the start button is shown, then the line's colliders are switched off.
 */
#include "gameplay/StartCounter.h"

#include "foundation/Log.h"
#include "gameplay/LevelFlow.h"
#include "gameplay/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void StartCounter::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Player::kTag)) return;
    auto* player = other.gameObject().GetComponentInParent<Player>();
    if (!player) return;
    myPlayer = player;
    Log::printc("myPlayer.IsFirstReady()", player->IsFirstReady());
    if (!player->IsFirstReady()) {
        player->DoReady();
        if (LevelFlow::current) {
            LevelFlow::current->TryShowEffect();
            LevelFlow::current->ShowStartButton();
        }
    }
    // Also runs for a player that was ready already, so these colliders stop triggering either
    // way.
    SwitchOffColliders();
}

void StartCounter::SwitchOffColliders() {
    for (const auto& collider : boxColliderList) {
        if (collider) collider->SetEnabled(false);
    }
}
