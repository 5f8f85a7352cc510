#pragma once
// The wrapper over the ad-mediation plug-in for one banner, one interstitial and one
// rewarded video: loads each unit, reloads it after it was shown, retries failed loads
// every 6 seconds, turns the plug-in's callbacks into the game's finish and fail
// actions, and reports loads, results, shows and clicks as protocol-105 statistics.
// Callbacks only record work; the actions run in the per-frame step (Update).
#include <functional>
#include <string>
#include <vector>

#include "host/GlobalConfig.h"
#include "platform/adsplugin/AdEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace adsplugin {
class AdsPlugin;
}

class AdsManager : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* TAG = "AdsManager ";
    static constexpr const char* kObjectName = "AdsManager";
    static constexpr float kRetrySeconds = 6;
    // The reward event may come this long after the close.
    static constexpr float kAfterCloseSeconds = 0.25f;

    // Protocol-105 fields.
    static constexpr const char* kStatRequest = "ad_requst";
    static constexpr const char* kStatRequestResult = "ad_requst_re";
    static constexpr const char* kStatShow = "f000";
    static constexpr const char* kStatClick = "a000";
    static constexpr const char* kEntranceBanner = "1";
    static constexpr const char* kEntranceInterstitial = "2";
    static constexpr const char* kEntranceRewarded = "4";
    static constexpr const char* kRelatedObject = "50";
    static constexpr const char* kLoadSucceeded = "1";
    static constexpr const char* kLoadFailed = "-1";

    // The wrapper, made on first use on its own surviving object; null without an engine.
    static AdsManager* instance();

    Action onAdsFinishDelegate;
    Action onAdsFailDelegate;
    std::vector<std::string> FailLoadIADIDs;
    std::vector<std::string> FailLoadRADIDs;
    std::vector<std::string> FailLoadBannerIDs;  // kept empty: banner failures are not retried
    int IDForProtocol105 = GlobalConfig::ID_105;
    std::string bannerID;
    bool bannerVisiable = false;
    int BannerLoadedCount = 0;
    bool needRunOnAdsFinish = false;
    bool needRunOnAdsFail = false;
    bool NeedRunAfterRewardAdClosed = false;
    bool needRewardWhenVideoClose = false;

    bool IsBannerVisiable() const { return bannerVisiable; }

    void init(const std::string& appid);
    void initBanner(const std::string& adid);
    void addRewardedVideoId(const std::string& adid);
    void addInterstitialId(const std::string& adid);
    void LoadInterstitial(const std::string& adid);
    void LoadRewardedAd(const std::string& adid);
    bool isInterstitialValid(const std::string& adid) const;
    bool isRewardedVideoValid(const std::string& adid) const;
    bool isBannerValid() const { return BannerLoadedCount > 0; }
    // Shows a loaded interstitial; `finish` runs after it closes or fails to display.
    // Nothing happens when none is loaded or another advert of the wrapper is open.
    void interstitialAds(const std::string& adid, Action finish);
    // Shows a loaded rewarded video: `finish` after it closed with its reward, `fail`
    // after it closed without it or failed to display. The actions are kept only when
    // the video is shown, so a later advert never runs them.
    void rewardedVideo(const std::string& adid, Action finish, Action fail);
    void setBannerVisiable(bool visiable);
    void onAdsFinish() { needRunOnAdsFinish = true; }
    void onAdsFail() { needRunOnAdsFail = true; }

    // An advert asked for by the wrapper has not ended yet.
    bool isAdvertOpen() const { return advertOpen_; }

    void Update() override;
    void OnDestroy() override;

private:
    static adsplugin::AdsPlugin* Plugin();
    void OnInterstitialEvent(const adsplugin::AdEvent& event);
    void OnRewardedEvent(const adsplugin::AdEvent& event);
    void OnBannerEvent(const adsplugin::AdEvent& event);
    void Upload105(const char* operationCode, const std::string& adid, const char* entrance,
                   const std::string& last = "");
    engine::Routine RetryInterstitial(std::string adid);
    engine::Routine RetryRewarded(std::string adid);
    engine::Routine AfterRewardAdClosed();

    inline static engine::Handle<AdsManager> s_instance;
    bool advertOpen_ = false;
};
