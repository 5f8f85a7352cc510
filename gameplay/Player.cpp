/*
 * Drives the vehicle and turns zone contacts into game events. Move, Stop and the tunnel calls
 * only set the wanted speed and flags, MoveX only sets the sideways aim, and FixedUpdate turns
 * them into motion. Trigger entries are counted per zone, and the first one goes to OnEnterZone,
 * which acts on the zone's tag.
 */
#include "gameplay/Player.h"

#include <algorithm>

#include "ads/AdCtrl.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "gameplay/IBonus.h"
#include "gameplay/KeyItem.h"
#include "gameplay/LevelFlow.h"
#include "gameplay/SoundManager.h"
#include "gameplay/TreItem.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void Player::Awake() { myRB = GetComponent<engine::Rigidbody>(); }

void Player::FixedUpdate() {
    if (!canMove || isReadyState) return;
    // From rest towards 8 the speed goes 1.6, 2.88, 3.9 and so on, closing in without
    // overshooting.
    currentSpeed = currentSpeed + (wantedSpeed - currentSpeed) * kSpeedLerp;
    turnAmount.x = std::clamp(turnAmount.x, -boundary, boundary);
    const engine::Vector3 here = transform().position();
    // Sideways position is absolute, so the vehicle holds its last aimed x between drags.
    const engine::Vector3 target = engine::Vector3{turnAmount.x, here.y, here.z} +
                                   transform().forward() * (currentSpeed * engine::Time::fixedDeltaTime());
    if (myRB) {
        myRB->MovePosition(target);
    } else {
        transform().SetPosition(target);
    }
}

void Player::Move() {
    Log::printc("move");
    canMove = true;
    wantedSpeed = normalSpeed;
    ResetBonuses();
}

void Player::Stop() {
    Log::printc("Stop");
    wantedSpeed = 0;
    // Halts the vehicle at once, since FixedUpdate returns early; currentSpeed is kept, and the
    // next Move eases on from it.
    canMove = false;
}

void Player::DoReady() {
    isReadyState = true;
    isEnterTunnel = false;
    StartLineAction();
    Log::printc("DoReady");
}

void Player::StartLineAction() {
    if (PropCtrl::s_KeyItemAmount >= kKeysForTreasureGrid) {
        // The keys pay for the grid, so they are spent only when the grid opens; when it
        // cannot (its rows exhausted) the warning shows and the keys wait for the next start.
        if (LevelFlow::current && LevelFlow::current->ShowOpenBox()) PropCtrl::ClearKeyItemAmount();
        // With enough keys the ad is passed over, even when the grid does not open.
        return;
    }
    Log::printc("show ads");
    if (LevelFlow::current && LevelFlow::current->Level() >= kInterstitialFromLevel) {
        if (AdCtrl* ads = AdCtrl::instance.get()) ads->HandleAdInWinDialog(nullptr);
    }
}

void Player::MoveX(float delta) {
    if (isEnterTunnel) {
        turnAmount.x = 0;
        return;
    }
    const float x = transform().position().x;
    // A drag of 50 pixels aims 0.5 units aside; the limit to the boundary is applied later, in
    // FixedUpdate.
    turnAmount.x = x + (x + delta / kSteerPixelsPerUnit - x) * kSteerLerp;
}

void Player::EnterTunnel() {
    engine::Vector3 centred = transform().position();
    centred.x = 0;
    transform().SetPosition(centred);
    turnAmount.x = 0;
    isEnterTunnel = true;
    wantedSpeed = tunnelSpeed;
}

// isEnterTunnel stays set, so MoveX keeps the vehicle centred until DoReady clears the flag.
void Player::ExitTunnel() { wantedSpeed = normalSpeed; }

void Player::ResetBonuses() {
    // The list is emptied before the bonuses are removed, so nothing RemoveBonus triggers can
    // change the list being walked.
    auto held = std::exchange(currentBonuses, {});
    for (const auto& bonus : held) {
        if (auto* contract = dynamic_cast<IBonus*>(bonus.get()); contract && bonus) contract->RemoveBonus();
    }
}

void Player::OnTriggerEnter(engine::Collider& other) {
    // Drops destroyed colliders first, so that a new collider at a reused address is not taken for
    // an old zone.
    std::erase_if(zones_, [](const auto& zone) { return !zone.first.get(); });
    for (auto& zone : zones_) {
        if (zone.first.raw() == &other) {
            ++zone.second;
            return;
        }
    }
    // Two vehicle colliders entering one zone count 1, then 2, and only the first reacts. The zone
    // reacts again only after its count has dropped to 0 and the entry is erased.
    zones_.emplace_back(engine::Handle<engine::Collider>(&other), 1);
    OnEnterZone(other);
}

void Player::OnTriggerExit(engine::Collider& other) {
    for (auto it = zones_.begin(); it != zones_.end(); ++it) {
        if (it->first.raw() != &other) continue;
        if (--it->second <= 0) zones_.erase(it);
        return;
    }
}

void Player::OnEnterZone(engine::Collider& zone) {
    LevelFlow* game = LevelFlow::current.get();
    if (zone.CompareTag(kFinishTag)) {
        if (game) game->NextLevel();
    } else if (zone.CompareTag(kLevelStartTag)) {
        // Stops the vehicle even when no level flow is registered.
        Stop();
        if (game) game->ShowStartButton();
    } else if (zone.CompareTag(kBonusTag)) {
        auto* bonus = zone.gameObject().GetComponent<IBonus>();
        if (!bonus) return;
        bonus->ApplyBonus(transform());
        // IBonus is no Component, so the handle needs this cross-cast; ResetBonuses casts back.
        currentBonuses.emplace_back(dynamic_cast<engine::Component*>(bonus));
        if (SoundManager* sound = SoundManager::Instance()) sound->Bonus();
    } else if (zone.CompareTag(kScoreCounterTag)) {
        ResetBonuses();
        if (pusherAnim) pusherAnim->SetTrigger("Push");
    } else if (zone.CompareTag(kSpeedupTag)) {
        wantedSpeed = tunnelSpeed;
    } else if (zone.CompareTag(kKeyItemTag)) {
        // The trigger may sit on a child of the object that holds the item, hence the search
        // through parents.
        if (auto* key = zone.gameObject().GetComponentInParent<KeyItem>()) key->OnGetKey();
    } else if (zone.CompareTag(kTreasureItemTag)) {
        if (auto* treasure = zone.gameObject().GetComponentInParent<TreItem>()) treasure->OnGetKey();
    }
}
