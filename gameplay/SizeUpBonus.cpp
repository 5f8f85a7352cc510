/*
 * Eases the target's scale towards wantedSize by a fixed share of the gap per frame: at 0.05, 1
 * becomes 1.025 and then 1.04875 on the way to 1.5.
 */
#include "gameplay/SizeUpBonus.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

void SizeUpBonus::Awake() {
    myCollider = GetComponent<engine::Collider>();
    startSize = engine::Vector3::One();
}

void SizeUpBonus::ApplyBonus(engine::Transform& target) {
    myTarget = &target.gameObject();
    bonusSize = startSize * kBonusScale;
    if (myCollider) myCollider->SetEnabled(false);
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
    wantedSize = bonusSize;
}

void SizeUpBonus::Update() {
    if (!myTarget) return;
    engine::Transform& target = myTarget->transform();
    target.SetLocalScale(engine::Vector3::Lerp(target.localScale(), wantedSize, applySpeed));
}

// The delayed destruction leaves Update 5 seconds to ease the target back to startSize.
void SizeUpBonus::RemoveBonus() {
    wantedSize = startSize;
    gameObject().engine().Destroy(gameObject(), kRemoveDelaySeconds);
}
