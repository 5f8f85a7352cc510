/*
 * Drives the lucky-draw scene's slot machine, then its prize wheel, by tapping named buttons, one
 * decision per frame. BeforeFrame first deals with a lifted finger, an advert or a reward panel,
 * and only then hands the frame to Play. Play returns false when the current game has nothing more
 * to offer, which moves game_ from Slot to Wheel to Done. The tap, idle and video-wait fields
 * belong to the current game and are cleared on each move, while the play counts live as long as
 * the bot.
 */
#include "app/SpinGamesBot.h"

#include "ads/AdsHelper.h"
#include "ads/AdsManager.h"
#include "economy/LDGetRewardPanel.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/SlotMachine.h"
#include "luckydraw/SpinWheel.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"
#include "scenes/LuckyDrawPanels.h"

namespace app {

SpinGamesBot::SpinGamesBot(engine::Engine& engine, engine::PointerInput& pointer)
    : engine_(engine), finger_(engine, pointer) {}

bool SpinGamesBot::BeforeFrame(LuckyDrawMenu& menu) {
    const double now = engine_.frameTime();
    if (menu_.get() != &menu) {
        // A new visit to the scene.
        menu_ = &menu;
        game_ = Game::Slot;
        sceneSince_ = now;
        finger_.Reset();
        videoWaitSince_ = -1;
        tapped_ = false;
        idleTaps_ = 0;
    }
    // A tap spans two frames, so the finger is lifted before anything else is decided.
    if (finger_.LiftIfDown()) return true;
    // A person cannot touch the game under an advert.
    if (const auto* ads = adsplugin::AdsPlugin::Current(); ads && ads->isShowingAdvert()) return true;
    if (const LDGetRewardPanel* reward = LDGetRewardPanel::sInstance.get(); reward && reward->IsShown()) {
        return finger_.TapObjectNamed(scenes::kLuckyDrawRewardOkName);
    }
    while (game_ != Game::Done) {
        // Checked before the time limit, so a play that is still turning is waited out even after
        // the bot has run out of time.
        if (menu.IsInSpining()) return true;  // the reels or the wheel still turn
        if (now - sceneSince_ > kGiveUpSeconds) {
            game_ = Game::Done;
            break;
        }
        // A finished game falls through to the next one within the same frame; the loop makes at
        // most two moves before it reaches Done.
        if (Play(menu)) return true;
        NextGame();
    }
    return false;
}

void SpinGamesBot::NextGame() {
    game_ = game_ == Game::Slot ? Game::Wheel : Game::Done;
    finger_.ForgetWait();
    videoWaitSince_ = -1;
    tapped_ = false;
    idleTaps_ = 0;
}

bool SpinGamesBot::Play(LuckyDrawMenu& menu) {
    LuckyDrawCtrl* state = LuckyDrawCtrl::sInstance;
    if (!state) return false;
    const bool slot = game_ == Game::Slot;
    const int left = slot ? state->GetLHJGameCount() : state->GetZZPGameCount();
    // A panel that is gone gives -1, which ends the game further down just as having no plays left
    // does.
    const int row = slot ? (menu.lhjGamePanel.valid() ? menu.lhjGamePanel->rewardID : -1)
                         : (menu.zzpGamePanel.valid() ? menu.zzpGamePanel->rewardID : -1);
    const engine::Component* page = slot ? static_cast<const engine::Component*>(menu.lhjGamePanel.get())
                                         : static_cast<const engine::Component*>(menu.zzpGamePanel.get());
    if (!page) return false;
    // The game's page is hidden, so its tab is tapped first, but only if there are plays left to
    // open it for.
    if (!page->gameObject().activeInHierarchy()) {
        if (left <= 0) return false;
        const engine::Button* tab = slot ? menu.lhjBtn.get() : menu.zzpBtn.get();
        return tab && finger_.TapObjectNamed(tab->gameObject().name);
    }
    if (row < 0 || left <= 0) return false;
    if (tapped_) {
        // The last tap started a play (and it is over), or it did nothing.
        tapped_ = false;
        // The tap is judged by the counter: 3 plays left at the tap and 2 now means a play ran,
        // while still 3 means an idle tap.
        if (left < playsLeftAtTap_) {
            ++plays_[slot ? 0 : 1];
            idleTaps_ = 0;
        } else if (++idleTaps_ >= kMaxIdleTaps) {
            return false;
        }
    }
    const bool needsVideo = slot ? LuckyDrawCtrl::IsLHJWatchAd(left) : LuckyDrawCtrl::IsZZPWatchAd(left);
    if (needsVideo) {
        const AdsManager* ads = AdsManager::instance();
        if (!ads || !ads->isRewardedVideoValid(AdsHelper::REWARDED_UNIT)) {
            // Adverts that do not fill end this game for today.
            const double now = engine_.frameTime();
            // The wait starts at the first frame without a video: begun at 10 s, it holds the game
            // until 13 s and then gives it up.
            if (videoWaitSince_ < 0) videoWaitSince_ = now;
            return now - videoWaitSince_ < kVideoWaitSeconds;
        }
    }
    videoWaitSince_ = -1;
    const char* start = slot ? scenes::kSlotSpinButtonName : scenes::kWheelSpinButtonName;
    if (!finger_.TapObjectNamed(start)) return false;
    // TapObjectNamed can return true without the finger being down, so only a real press is
    // remembered as a tap to be judged later.
    if (finger_.isDown()) {
        tapped_ = true;
        playsLeftAtTap_ = left;
    }
    return true;
}

}  // namespace app
