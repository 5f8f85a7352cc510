/*
 * Activates the confetti on the player's entry; without confetti it does nothing.
 */
#include "gameplay/Finish.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void Finish::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") && confetti) confetti->SetActive(true);
}
