#pragma once
// A lucky-draw play that needs a rewarded video first, shared by the slot machine and
// the prize wheel: the game waits for the video (adState 0) and plays once it was
// watched, sending its video statistic. Without an advert controller the play waits.
#include <string>

#include "ads/AdCtrl.h"
#include "foundation/Log.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/engine/Object.h"

template <class Game>
void PlayAfterVideo(Game& game, const std::string& gameName, const char* videoStatistic) {
    game.adState = 0;
    AdCtrl* ads = AdCtrl::instance.get();
    if (!ads) {
        Log::printc(gameName + ": no ad controller, the video play waits");
        return;
    }
    engine::Handle<Game> self(&game);
    ads->ShowContinueAds(
        [self, videoStatistic] {
            if (!self.valid()) return;
            CompanySDKInterfaces::Statistics::Upload103Statistics(0, videoStatistic, "", "", "");
            self->DoSpin();
        },
        &game);
}
