/*
 * Draws the collected keys as lit or unlit icons and flies a key to the next icon on a pickup.
 * PlayEffect picks the target and starts the flight, Update moves the key each frame, and a
 * delayed UpdateUI ends the show by redrawing from PropCtrl's count.
 */
#include "economy/KeyUICtrl.h"

#include <algorithm>

#include "economy/PropCtrl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Transform.h"

void KeyUICtrl::UpdateUI() {
    for (size_t i = 0; i < keyImageList.size(); ++i) {
        if (!keyImageList[i]) continue;
        const bool lit = static_cast<int>(i) < PropCtrl::s_KeyItemAmount;
        keyImageList[i]->sprite = lit ? activeKeySpr : unActiveKeySpr;
    }
    flying_ = false;
    if (effectKeyObj) effectKeyObj->SetActive(false);
}

void KeyUICtrl::PlayEffect() {
    // With no icons the clamp below would get an upper bound of -1, under its lower bound of 0.
    if (!effectKeyObj || keyImageList.empty()) return;
    // The key is counted right after this call, so it flies to the next free icon.
    target_ = std::clamp(PropCtrl::s_KeyItemAmount, 0, static_cast<int>(keyImageList.size()) - 1);
    effectKeyObj->transform().SetLocalPosition(kEffectStart);
    effectKeyObj->SetActive(true);
    flying_ = true;
}

void KeyUICtrl::Update() {
    if (!flying_ || !effectKeyObj) return;
    const auto& icon = keyImageList[static_cast<size_t>(target_)];
    if (!icon) return;
    engine::Transform& key = effectKeyObj->transform();
    const engine::Vector3 to = icon->transform().localPosition();
    const engine::Vector3 at = key.localPosition();
    const engine::Vector3 next{at.x + (to.x - at.x) * kFollowFactor, at.y + (to.y - at.y) * kFollowFactor,
                               at.z + (to.z - at.z) * kFollowFactor};
    // Moving a tenth of the remaining way never quite arrives, so the key snaps to the icon once
    // under 1 unit remains.
    if (engine::Vector3::Distance(next, to) >= kArrivedDistance) {
        key.SetLocalPosition(next);
        return;
    }
    key.SetLocalPosition(to);
    flying_ = false;
    Invoke([this] { UpdateUI(); }, kRedrawSeconds);
}
