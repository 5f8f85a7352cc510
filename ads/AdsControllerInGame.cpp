/*
 * Grants or refuses an ad break by the device clock, then picks the slot screen, the dynamic
 * advert or the static one, in that order.
 */
#include "ads/AdsControllerInGame.h"

#include <cmath>

#include "foundation/Log.h"
#include "platform/engine/DeviceClock.h"

int64_t AdsControllerInGame::GetTimestamp() {
    return static_cast<int64_t>(std::floor(engine::DeviceClock::UtcNow().UnixSeconds() * 1000.0));
}

bool AdsControllerInGame::HandleAdInWinDialog(Action finish) {
    const int64_t now = GetTimestamp() / 1000;
    Log::printc("try to show Interstitial ads time", now - lastAdsShowTime);
    // With cdTime 35 and a last break at second 1000, second 1034 is refused and 1035 passes;
    // refused breaks are not counted.
    if (now - lastAdsShowTime < cdTime) return false;
    ++iHandAdCount;
    bool started = false;
    if (iHandAdCount % kSlotEvery == 0 && SlotScreenAllowed()) {
        ++slotScreenCount;
        ShowSlotScreen();
        started = true;
        if (finish) finish();
    } else if (IsDynamicAdValid()) {
        started = ShowDynamicAd(std::move(finish));
    } else if (IsStaticAdValid()) {
        ShowStaticAd();
    } else {
        return false;
    }
    lastAdsShowTime = now;
    return started;
}
