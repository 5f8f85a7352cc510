#pragma once
// The game's ad pacing controller, on the surviving object "adctrl": interstitials at
// natural breaks under the pacing rule, rewarded videos that pay for a feature, and the
// banner. It sets up the ad wrapper on its first frame.
//
// A requester that may be destroyed while its advert plays (a scene load) passes
// itself: its finish action then runs only while it still lives.
#include <string>

#include "ads/AdsControllerInGame.h"
#include "platform/engine/Object.h"

class AdCtrl : public AdsControllerInGame {
public:
    static constexpr const char* kNoVideosMessage = "Sorry.no videos.\nPlease try later.";

    // The pacing controller, or null before it exists.
    inline static engine::Handle<AdCtrl> instance;
    inline static bool m_isInited = false;

    // Never set by the game.
    bool bEditor = false;
    bool bNoAds = false;
    bool bVip = false;
    int lockLevel = 0;

    bool HandleAdInWinDialog(Action finish, engine::Component* requester = nullptr);
    // A rewarded video; `finish` runs once it has been watched to its reward. Without a
    // loaded video the toast "Sorry.no videos.\nPlease try later." shows instead.
    void ShowContinueAds(Action finish, engine::Component* requester = nullptr);
    // Shows or hides the banner (ignored until a banner has loaded).
    void ShowBannerAd(bool bShow);
    bool IsNoAds() const { return bVip || bNoAds; }

    bool IsStaticAdValid() override { return !bNoAds && !bVip; }
    void ShowStaticAd() override {}
    bool IsDynamicAdValid() override { return true; }
    bool ShowDynamicAd(Action finish) override;

    void Awake() override;
    // Once per process: marks the object to survive scene loads and sets up the wrapper.
    void Start() override;
    void OnDestroy() override;

protected:
    bool SlotScreenAllowed() override;
    void ShowSlotScreen() override;

private:
    // `action` guarded by the requester's life (when one is given).
    static Action Guarded(Action action, engine::Component* requester);
    static void OnFailed() {}
};
