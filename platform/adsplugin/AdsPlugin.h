#pragma once
// The ad-mediation plug-in: one banner, interstitial and rewarded-video units that
// load, fill or fail, show and close, as configured (AdsConfig). It is an engine
// system: its timers run on game time at the start of each frame, and every callback
// event goes through the engine's main-thread callback queue, so listeners hear of it
// later in the frame, never inside the call that caused it. Events of one advert come
// in a real plug-in's order: displayed, [rewarded], hidden, or display failed alone;
// a rewarded video may grant its reward after the close (reward_after_close_seconds).
//
// Interactive (a window with a person at it): an advert stays until its close control
// is pressed (the overlay). Otherwise the configured user policy closes it. The
// plug-in draws from its own random source, so the game's draws stay the same.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/adsplugin/AdEvent.h"
#include "platform/adsplugin/AdsConfig.h"
#include "platform/adsplugin/AdsJournal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameTimers.h"

namespace render {
class Overlay;
}

namespace adsplugin {

class AdsOverlay;

struct AdsPluginDef {
    AdsConfig config;
    std::filesystem::path folder;  // where ads.jsonl goes; empty: no file
    uint32_t seed = 1;
    bool interactive = false;
};

// What happened to the units of one kind in this process.
struct AdTally {
    int requested = 0;  // load requests taken
    int loaded = 0;
    int shown = 0;  // displayed
    int rewarded = 0;
    int failed = 0;  // load and display failures
    int closedEarly = 0;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdsPlugin : public engine::EngineSystem {
public:
    // An interstitial can be closed this long after it opened (or at its end if sooner).
    static constexpr double kInterstitialClosableAfterSeconds = 5;
    static constexpr int kErrorNotInitialised = -1;
    static constexpr int kErrorNotReady = -2;
    static constexpr int kErrorInvalidSdkKey = -3;
    static constexpr size_t kSdkKeyLength = 86;

    using Listener = std::function<void(const AdEvent&)>;

    struct ShownAdvert {
        AdKind kind = AdKind::Interstitial;
        std::string unit;
        double openedAt = 0;
        double endsAt = 0;
        double closableAt = 0;
        uint64_t serial = 0;
    };

    AdsPlugin(engine::Engine& engine, AdsPluginDef def);
    ~AdsPlugin() override;
    AdsPlugin(const AdsPlugin&) = delete;
    AdsPlugin& operator=(const AdsPlugin&) = delete;

    // The plug-in of this process, or null.
    static AdsPlugin* Current();

    // --- the plug-in interface -------------------------------------------------------
    // The key is kept for the account and never logged. Without one the plug-in serves
    // test adverts; a key of the wrong form makes every load fail.
    void SetSdkKey(const std::string& key);
    void Initialize();
    void SetListener(AdKind kind, Listener listener);
    void CreateBanner(const std::string& unit, BannerPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void LoadInterstitial(const std::string& unit) { Load(AdKind::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return IsReady(AdKind::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) { Show(AdKind::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) { Load(AdKind::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const { return IsReady(AdKind::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit) { Show(AdKind::Rewarded, unit); }

    // --- the person at the screen (the overlay) ----------------------------------------
    // The close control; ignored before the advert may be closed.
    void Close();
    void ClickAdvert();
    void ClickBanner();

    // --- what is on screen ---------------------------------------------------------------
    bool initialised() const { return initialised_; }
    bool testAdverts() const { return testAdverts_; }
    const std::optional<ShownAdvert>& showing() const { return showing_; }
    bool isShowingAdvert() const { return showing_.has_value(); }
    // A loaded banner asked to show.
    bool bannerShown() const { return bannerLoaded_ && bannerVisible_; }
    BannerPosition bannerPosition() const { return bannerPosition_; }
    double now() const { return engine_.frameTime(); }
    bool interactive() const { return interactive_; }
    const AdTally& tally(AdKind kind) const { return tallies_[static_cast<size_t>(kind)]; }
    const std::filesystem::path& journalFile() const { return journal_.file(); }
    render::Overlay& overlay();

    void OnFrameInput() override { scheduler_.RunDue(); }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdKind kind = AdKind::Interstitial;
        UnitState state = UnitState::Idle;
    };
    struct Listeners {
        std::array<Listener, 3> byKind;
    };

    const UnitBehaviour& BehaviourOf(AdKind kind) const;
    AdTally& TallyOf(AdKind kind) { return tallies_[static_cast<size_t>(kind)]; }
    // The banner counts as shown each time it comes on screen (loaded and asked for).
    void CountBannerShown(bool shownBefore);
    void Load(AdKind kind, const std::string& unit);
    void FinishLoad(AdKind kind, const std::string& unit);
    bool IsReady(AdKind kind, const std::string& unit) const;
    void Show(AdKind kind, const std::string& unit);
    void VideoEnded(uint64_t serial);
    void CloseShown();
    bool Draw(double chance);
    void Post(AdEvent event, bool early = false);

    engine::Engine& engine_;
    AdsConfig config_;
    bool interactive_;
    engine::GameTimers scheduler_;
    AdsJournal journal_;
    std::mt19937 random_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    std::map<std::string, Unit> units_;
    std::array<AdTally, 3> tallies_{};
    bool hasKey_ = false;
    bool keyValid_ = true;
    bool initialised_ = false;
    bool testAdverts_ = false;
    std::string bannerUnit_;
    BannerPosition bannerPosition_ = BannerPosition::BottomCenter;
    bool bannerLoaded_ = false;
    bool bannerVisible_ = false;
    std::optional<ShownAdvert> showing_;
    uint64_t serial_ = 0;
    std::unique_ptr<AdsOverlay> overlay_;
};

}  // namespace adsplugin
