#include "ads/AdCtrl.h"

#include "platform/engine/GameObject.h"

void AdCtrl::Awake() {
    if (!instance) instance = this;
}

void AdCtrl::Start() { gameObject().MarkSurvivesSceneLoad(); }

void AdCtrl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool AdCtrl::HandleAdInWinDialog(Action /*finish*/) { return false; }

void AdCtrl::ShowContinueAds(Action /*finish*/) {}

void AdCtrl::ShowBannerAd(bool /*show*/) {}
