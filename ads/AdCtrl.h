#pragma once
// Ad pacing: interstitials at natural breaks under a cooldown, and rewarded videos
// that pay for a feature.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class AdCtrl : public engine::Component {
public:
    using Action = std::function<void()>;

    // The pacing controller, or null before it exists.
    inline static engine::Handle<AdCtrl> instance;

    // An interstitial (or the cash-out slot screen) at a break; true when one started.
    bool HandleAdInWinDialog(Action finish);
    // A rewarded video; `finish` runs once it has been watched.
    void ShowContinueAds(Action finish);
    // Shows or hides the banner.
    void ShowBannerAd(bool show);

    void Awake() override;
    // The controller lives for the whole process: it survives scene loads from its
    // first frame on.
    void Start() override;
    void OnDestroy() override;
};
