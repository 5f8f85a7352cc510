#pragma once
// The pacing rule of the game's adverts: an ad break at a natural pause in play is
// granted at most once every 35 seconds of the device clock, and every third granted
// break of a money user with cash goes to the cash-out SDK's slot screen instead of an
// interstitial. Concrete controllers say what the "dynamic" (interstitial) and
// "static" adverts are.
#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"

class AdsControllerInGame : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr int kSlotEvery = 3;
    static constexpr int kSlotSceneID = 1;

    // Shared by every controller.
    static constexpr int64_t kDefaultCdTime = 35;
    static inline int64_t cdTime = kDefaultCdTime;
    static inline int64_t lastAdsShowTime = -1;  // whole seconds since 1970 UTC

    // Breaks that passed the cooldown, and of those the slot screens opened.
    int iHandAdCount = 0;
    int slotScreenCount = 0;

    virtual bool IsStaticAdValid() = 0;
    virtual void ShowStaticAd() = 0;
    virtual bool IsDynamicAdValid() = 0;
    // True when an advert started; `finish` then runs once after it ends.
    virtual bool ShowDynamicAd(Action finish) = 0;

    // An ad break. True when an interstitial or the slot screen started; `finish` then
    // runs once after it ends (at once for the slot screen, whose exit comes at once).
    // False when the cooldown refused the break or no advert was loaded; `finish` does
    // not run. A granted break restarts the cooldown even when nothing was loaded.
    // Why not "true for every granted break, and no `finish` for the slot screen": that
    // answer would call a break with nothing on screen a shown advert, and a caller
    // waiting for `finish` after the slot screen would wait for ever. No caller reads
    // the answer or passes a `finish` today, so the game plays the same either way.
    bool HandleAdInWinDialog(Action finish);
    void OnGameBegin() { lastAdsShowTime = GetTimestamp() / 1000; }
    // Milliseconds since 1970-01-01 00:00 UTC on the device clock.
    static int64_t GetTimestamp();
    // Back to the state at process start (tests).
    static void ResetPacing() {
        cdTime = 35;
        lastAdsShowTime = -1;
    }

protected:
    // The slot screen may take this break.
    virtual bool SlotScreenAllowed() = 0;
    virtual void ShowSlotScreen() = 0;
};
