/*
 * Passes the game's advert requests on to AdsManager, which does the showing. Start sets the
 * wrapper up once, with init first because it registers the listeners that receive the results of
 * the loads started after it. Interstitial and rewarded requests check that a loaded unit is ready
 * and no other advert is open before they hand over their finish action. The slot-screen pair
 * gives the base class a second way to fill a break.
 */
#include "ads/AdCtrl.h"

#include "ads/AdsHelper.h"
#include "ads/AdsManager.h"
#include "foundation/Log.h"
#include "foundation/MessageCtrl.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/RunRules.h"
#include "platform/engine/GameObject.h"

void AdCtrl::Awake() {
    if (!instance) instance = this;
}

void AdCtrl::Start() {
    // The flag is static, so a second AdCtrl stops here, before it could take over `instance` or
    // load the units again.
    if (m_isInited) return;
    instance = this;
    m_isInited = true;
    Log::printc("ad start");
    gameObject().MarkSurvivesSceneLoad();
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    ads->init(AdsHelper::SDK_KEY);
    ads->initBanner(AdsHelper::BANNER_UNIT);
    ads->addRewardedVideoId(AdsHelper::REWARDED_UNIT);
    ads->addInterstitialId(AdsHelper::INTERSTITIAL_UNIT);
}

void AdCtrl::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

AdCtrl::Action AdCtrl::Guarded(Action action, engine::Component* requester) {
    // An empty action goes back unwrapped: inside the lambda it would pass the later `if (finish)`
    // tests and then throw std::bad_function_call when run.
    if (!action || !requester) return action;
    engine::Handle<engine::Component> alive(requester);
    return [alive, action = std::move(action)] {
        if (alive) action();
    };
}

bool AdCtrl::HandleAdInWinDialog(Action finish, engine::Component* requester) {
    return AdsControllerInGame::HandleAdInWinDialog(Guarded(std::move(finish), requester));
}

bool AdCtrl::ShowDynamicAd(Action finish) {
    if (bEditor) return false;
    AdsManager* ads = AdsManager::instance();
    // interstitialAds drops a request without a word under these same conditions, so they are
    // tested first; true then means the advert was really asked for and `finish` was taken.
    if (!ads || !ads->isInterstitialValid(AdsHelper::INTERSTITIAL_UNIT) || ads->isAdvertOpen()) return false;
    ads->interstitialAds(AdsHelper::INTERSTITIAL_UNIT, std::move(finish));
    return true;
}

void AdCtrl::ShowContinueAds(Action finish, engine::Component* requester) {
    finish = Guarded(std::move(finish), requester);
    if (bEditor) {
        if (finish) finish();
        return;
    }
    AdsManager* ads = AdsManager::instance();
    if (!ads || !ads->isRewardedVideoValid(AdsHelper::REWARDED_UNIT) || ads->isAdvertOpen()) {
        MessageCtrl::ShowMessage(kNoVideosMessage);
        return;
    }
    ads->rewardedVideo(AdsHelper::REWARDED_UNIT, std::move(finish), [] { OnFailed(); });
}

void AdCtrl::ShowBannerAd(bool bShow) {
    if (AdsManager* ads = AdsManager::instance()) ads->setBannerVisiable(bShow);
}

bool AdCtrl::SlotScreenAllowed() {
    BonanzaSDK* sdk = BonanzaSDK::Instance();
    if (!sdk || !CompanySDKInterfacesBonanza::IsSDKReady() || !RunRules::IsMoneyModel()) return false;
    // The balance in dollars: the cached cash over the dollar rate.
    const float rate = sdk->GetDollarCurrencyRate(1);
    // With a rate of 100, cash of 250 makes 2.5 dollars and the slot screen is allowed. A zero
    // rate counts as no balance instead of dividing by zero.
    const float dollars = rate != 0 ? sdk->GetCash() / rate : 0;
    return dollars > 0;
}

void AdCtrl::ShowSlotScreen() {
    ShowBannerAd(false);
    BonanzaSDK* sdk = BonanzaSDK::Instance();
    if (!sdk) return;
    engine::Handle<AdCtrl> self(this);
    sdk->ShowSlot(kSlotSceneID, [self] {
        if (self) self->ShowBannerAd(true);
    });
}
