#include "ads/AdCtrl.h"

void AdCtrl::Awake() {
    if (!instance) instance = this;
}

void AdCtrl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool AdCtrl::HandleAdInWinDialog(Action /*finish*/) { return false; }

void AdCtrl::ShowContinueAds(Action /*finish*/) {}

void AdCtrl::ShowBannerAd(bool /*show*/) {}
