/*
 * Turns the ad plug-in's callbacks into work for the frame step. init registers one listener per
 * advert kind and has to come before the first loads, or their results would not reach the event
 * methods. A shown advert stores its actions and holds advertOpen_ until it ends, which keeps a
 * second one from overwriting them. An interstitial's end raises the finish flag directly, while a
 * rewarded video goes through AfterRewardAdClosed, because its reward may be reported after its
 * close. Update then runs one action, drops the other, and starts the retries of failed loads.
 */
#include "ads/AdsManager.h"

#include "foundation/Log.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using adsplugin::AdEvent;
using adsplugin::AdEventType;
using adsplugin::AdKind;

namespace {
void Debug(const std::string& text) { Log::printc(std::string(AdsManager::TAG) + text); }
}  // namespace

// Creates the wrapper again if the earlier one is gone. Callers must test for null, since without
// a running engine there is no object to put it on.
AdsManager* AdsManager::instance() {
    if (AdsManager* existing = s_instance.get()) return existing;
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return nullptr;
    engine::GameObject& object = engine->CreateObject(kObjectName);
    object.MarkSurvivesSceneLoad();
    s_instance = &object.AddComponent<AdsManager>();
    return s_instance.get();
}

void AdsManager::OnDestroy() {
    // Only the current wrapper withdraws the listeners; the end of a stray second one must not cut
    // off the one in use.
    if (s_instance.get() != this) return;
    if (adsplugin::AdsPlugin* plugin = Plugin()) {
        for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner}) plugin->SetListener(kind, nullptr);
    }
    s_instance = nullptr;
}

adsplugin::AdsPlugin* AdsManager::Plugin() {
    adsplugin::AdsPlugin* plugin = adsplugin::AdsPlugin::Current();
    if (!plugin) Debug("no ad plug-in");
    return plugin;
}

// Only load results pass `last`, as kLoadSucceeded or kLoadFailed; requests, shows and clicks
// leave it at its default.
void AdsManager::Upload105(const char* operationCode, const std::string& adid, const char* entrance,
                           const std::string& last) {
    CompanySDKInterfaces::Statistics::Upload105Statistics(IDForProtocol105, operationCode, adid, entrance, "",
                                                          kRelatedObject, last);
}

// --- set-up ------------------------------------------------------------------------------

void AdsManager::init(const std::string& appid) {
    adsplugin::AdsPlugin* plugin = Plugin();
    if (!plugin) return;
    plugin->SetSdkKey(appid);
    plugin->Initialize();
    // The listeners hold a handle instead of `this`, so an event that arrives after the wrapper
    // was destroyed does nothing.
    engine::Handle<AdsManager> self(this);
    plugin->SetListener(AdKind::Interstitial, [self](const AdEvent& event) {
        if (self) self->OnInterstitialEvent(event);
    });
    plugin->SetListener(AdKind::Rewarded, [self](const AdEvent& event) {
        if (self) self->OnRewardedEvent(event);
    });
    plugin->SetListener(AdKind::Banner, [self](const AdEvent& event) {
        if (self) self->OnBannerEvent(event);
    });
}

void AdsManager::initBanner(const std::string& adid) {
    Debug("initBanner " + adid);
    bannerID = adid;
    if (adsplugin::AdsPlugin* plugin = Plugin()) plugin->CreateBanner(adid, adsplugin::BannerPosition::BottomCenter);
}

void AdsManager::addRewardedVideoId(const std::string& adid) {
    Debug("addRewardedVideoId " + adid);
    LoadRewardedAd(adid);
}

void AdsManager::addInterstitialId(const std::string& adid) {
    Debug("addInterstitialId " + adid);
    LoadInterstitial(adid);
}

void AdsManager::LoadInterstitial(const std::string& adid) {
    // The request is reported before the plug-in is looked up, so it is counted even when there is
    // no plug-in to load with.
    Upload105(kStatRequest, adid, kEntranceInterstitial);
    if (adsplugin::AdsPlugin* plugin = Plugin()) plugin->LoadInterstitial(adid);
}

void AdsManager::LoadRewardedAd(const std::string& adid) {
    Upload105(kStatRequest, adid, kEntranceRewarded);
    if (adsplugin::AdsPlugin* plugin = Plugin()) plugin->LoadRewardedAd(adid);
}

// --- requests ----------------------------------------------------------------------------

bool AdsManager::isInterstitialValid(const std::string& adid) const {
    // Asks for the plug-in directly and not through Plugin(), which would log a line at each check
    // while there is none.
    const adsplugin::AdsPlugin* plugin = adsplugin::AdsPlugin::Current();
    return plugin && plugin->IsInterstitialReady(adid);
}

bool AdsManager::isRewardedVideoValid(const std::string& adid) const {
    const adsplugin::AdsPlugin* plugin = adsplugin::AdsPlugin::Current();
    return plugin && plugin->IsRewardedAdReady(adid);
}

void AdsManager::interstitialAds(const std::string& adid, Action finish) {
    // A ready advert also proves that the plug-in exists, which is why the result of Plugin() is
    // used below without a null test.
    if (advertOpen_ || !isInterstitialValid(adid)) return;
    Debug("interstitial.OnAdOpening");
    onAdsFinishDelegate = std::move(finish);
    onAdsFailDelegate = nullptr;
    // Set before the show call: if the plug-in reported the end from inside that call, setting the
    // flag afterwards would leave it true with no advert open.
    advertOpen_ = true;
    Plugin()->ShowInterstitial(adid);
}

void AdsManager::rewardedVideo(const std::string& adid, Action finish, Action fail) {
    // AfterRewardAdClosed reads this flag but leaves it set, so it is cleared here; otherwise the
    // reward of an earlier video would also pay for this one.
    needRewardWhenVideoClose = false;
    if (advertOpen_ || !isRewardedVideoValid(adid)) return;
    onAdsFinishDelegate = std::move(finish);
    onAdsFailDelegate = std::move(fail);
    advertOpen_ = true;
    Plugin()->ShowRewardedAd(adid);
}

void AdsManager::setBannerVisiable(bool visiable) {
    // Before the first load the call is dropped whole: even bannerVisiable keeps its old value,
    // and the wish is not remembered for later.
    if (BannerLoadedCount <= 0) return;
    bannerVisiable = visiable;
    adsplugin::AdsPlugin* plugin = Plugin();
    if (!plugin) return;
    if (visiable) {
        plugin->ShowBanner(bannerID);
    } else {
        plugin->HideBanner(bannerID);
    }
}

// --- plug-in callbacks ---------------------------------------------------------------------

void AdsManager::OnBannerEvent(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::Clicked:
            Debug("bannerView.OnAdLeavingApplication");
            Upload105(kStatClick, event.unit, kEntranceBanner);
            break;
        case AdEventType::LoadFailed:
            Debug("bannerView.OnAdFailedToLoad");
            Upload105(kStatRequestResult, event.unit, kEntranceBanner, kLoadFailed);
            break;
        case AdEventType::Loaded:
            Debug("bannerView.OnAdLoaded");
            // The count only grows here, so one successful load is enough for setBannerVisiable to
            // work from then on, even if a later load fails.
            ++BannerLoadedCount;
            Upload105(kStatRequestResult, event.unit, kEntranceBanner, kLoadSucceeded);
            break;
        default:
            break;
    }
}

void AdsManager::OnInterstitialEvent(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::Loaded:
            Debug("interstitial.OnAdLoaded");
            Upload105(kStatRequestResult, event.unit, kEntranceInterstitial, kLoadSucceeded);
            break;
        case AdEventType::LoadFailed:
            Debug("interstitial.OnAdFailedToLoad");
            FailLoadIADIDs.push_back(event.unit);
            Upload105(kStatRequestResult, event.unit, kEntranceInterstitial, kLoadFailed);
            break;
        case AdEventType::Hidden:
            Debug("interstitial.OnAdClosed");
            LoadInterstitial(event.unit);
            advertOpen_ = false;
            onAdsFinish();
            Upload105(kStatShow, event.unit, kEntranceInterstitial);
            break;
        // A failed display ends the break just like a close, so the waiting game goes on through
        // `finish`; only the show statistic is left out.
        case AdEventType::DisplayFailed:
            Debug("interstitial.OnAdFailedToDisplay");
            LoadInterstitial(event.unit);
            advertOpen_ = false;
            onAdsFinish();
            break;
        case AdEventType::Clicked:
            Debug("interstitial.OnAdLeavingApplication");
            Upload105(kStatClick, event.unit, kEntranceInterstitial);
            break;
        default:
            break;
    }
}

void AdsManager::OnRewardedEvent(const AdEvent& event) {
    switch (event.type) {
        case AdEventType::Loaded:
            Debug("RewardBasedVideoAd.Instance.OnAdLoaded");
            Upload105(kStatRequestResult, event.unit, kEntranceRewarded, kLoadSucceeded);
            break;
        case AdEventType::LoadFailed:
            Debug("RewardBasedVideoAd.Instance.OnAdFailedToLoad " + std::to_string(event.errorCode));
            FailLoadRADIDs.push_back(event.unit);
            Upload105(kStatRequestResult, event.unit, kEntranceRewarded, kLoadFailed);
            break;
        case AdEventType::Displayed:
            Debug("RewardBasedVideoAd.Instance.OnAdOpening");
            Upload105(kStatShow, event.unit, kEntranceRewarded);
            break;
        case AdEventType::Clicked:
            Debug("RewardBasedVideoAd.Instance.OnAdLeavingApplication");
            Upload105(kStatClick, event.unit, kEntranceRewarded);
            break;
        case AdEventType::Hidden:
            Debug("RewardBasedVideoAd.Instance.OnAdClosed");
            LoadRewardedAd(event.unit);
            // advertOpen_ stays true here, unlike for an interstitial, until AfterRewardAdClosed
            // has decided between finish and fail. No other advert can replace the two stored
            // actions in the meantime.
            NeedRunAfterRewardAdClosed = true;
            break;
        case AdEventType::Rewarded:
            Debug("RewardBasedVideoAd.Instance.OnAdRewarded");
            // Only noted, not paid out: the event may come before or after Hidden, and the
            // decision waits for the routine that follows the close.
            needRewardWhenVideoClose = true;
            break;
        case AdEventType::DisplayFailed:
            Debug("RewardBasedVideoAd.Instance.FailedToDisplay " + std::to_string(event.errorCode));
            LoadRewardedAd(event.unit);
            NeedRunAfterRewardAdClosed = true;
            break;
    }
}

// --- per-frame step ------------------------------------------------------------------------

void AdsManager::Update() {
    // An advert ends once: the action that did not run is dropped with it.
    if (needRunOnAdsFinish) {
        needRunOnAdsFinish = false;
        // The action is moved out and both members are cleared before it runs, because it may
        // itself show another advert; clearing afterwards would wipe the actions that advert had
        // just stored. The explicit nullptr is needed since a moved-from std::function has no
        // guaranteed content.
        Action finish = std::move(onAdsFinishDelegate);
        onAdsFinishDelegate = nullptr;
        onAdsFailDelegate = nullptr;
        if (finish) finish();
    }
    if (needRunOnAdsFail) {
        needRunOnAdsFail = false;
        Action fail = std::move(onAdsFailDelegate);
        onAdsFailDelegate = nullptr;
        onAdsFinishDelegate = nullptr;
        if (fail) fail();
    }
    if (NeedRunAfterRewardAdClosed) {
        NeedRunAfterRewardAdClosed = false;
        StartRoutine(AfterRewardAdClosed());
    }
    // Each queued failure starts one retry. If that load fails too, its event queues the unit
    // again, so attempts go on without a limit: a failure at 0 s is tried again at about 6 s, and
    // one that fails at once is tried again at about 12 s.
    for (const std::string& adid : FailLoadIADIDs) StartRoutine(RetryInterstitial(adid));
    FailLoadIADIDs.clear();
    for (const std::string& adid : FailLoadRADIDs) StartRoutine(RetryRewarded(adid));
    FailLoadRADIDs.clear();
}

engine::Routine AdsManager::AfterRewardAdClosed() {
    co_await engine::WaitForSeconds(kAfterCloseSeconds);
    Debug("RewardBasedVideoAd.Instance.AfterRewardAdClosed");
    advertOpen_ = false;
    if (needRewardWhenVideoClose) {
        needRunOnAdsFinish = true;
    } else {
        needRunOnAdsFail = true;
    }
}

// The id is taken by value because Update clears the queue while this routine is still waiting; a
// reference would dangle by the time of the load.
engine::Routine AdsManager::RetryInterstitial(std::string adid) {
    co_await engine::WaitForSeconds(kRetrySeconds);
    LoadInterstitial(adid);
}

engine::Routine AdsManager::RetryRewarded(std::string adid) {
    co_await engine::WaitForSeconds(kRetrySeconds);
    LoadRewardedAd(adid);
}
