#pragma once
// The simulated Android host app: every host SDK class the game talks to, registered
// in the Java bridge under its full class name, plus the host activity. It is an
// engine system, so its timers (late answers, scheduled changes) run on the engine's
// game time at the start of each frame, and its callbacks reach the game as host
// messages on the main thread. Make one per engine, before the game starts.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/hostapp/ABTestService.h"
#include "platform/hostapp/BuyChannelService.h"
#include "platform/hostapp/CashOutService.h"
#include "platform/hostapp/CrossPromotionService.h"
#include "platform/hostapp/HostConfig.h"
#include "platform/hostapp/HostScheduler.h"
#include "platform/hostapp/HostToastOverlay.h"
#include "platform/hostapp/HostUtilities.h"
#include "platform/hostapp/ProcessDaemonService.h"
#include "platform/hostapp/RecommendDialogService.h"
#include "platform/hostapp/StatisticsJournal.h"
#include "platform/hostapp/StatisticsService.h"
#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaObject.h"

namespace hostapp {

struct HostAppDef {
    HostConfig config;                 // an ordinary player unless set
    std::filesystem::path dataFolder;  // empty: the engine's persistent data folder
    std::function<int64_t()> clockMs;  // empty: the system clock, ms since 1970 UTC
};

class HostApp : public engine::EngineSystem {
public:
    static constexpr const char* kActivityClassName = "com.lanesweep.host.HostActivity";
    static constexpr const char* kFolderName = "host";

    HostApp(engine::Engine& engine, HostAppDef def = {});
    ~HostApp() override;
    HostApp(const HostApp&) = delete;
    HostApp& operator=(const HostApp&) = delete;

    void OnFrameInput() override { scheduler_.RunDue(); }

    const HostConfig& config() const { return config_; }
    // <data>/host, where the host apps keep their files.
    const std::filesystem::path& folder() const { return folder_; }
    StatisticsJournal& journal() { return journal_; }
    StatisticsService& statistics() { return statistics_; }
    BuyChannelService& buyChannel() { return buyChannel_; }
    ABTestService& abTest() { return abTest_; }
    CashOutService& cashOut() { return cashOut_; }
    RecommendDialogService& recommendDialog() { return recommendDialog_; }
    ProcessDaemonService& processDaemon() { return processDaemon_; }
    CrossPromotionService& crossPromotion() { return crossPromotion_; }
    const java::JavaObject& activity() const { return activity_; }
    HostUtilities& utilities() { return utilities_; }
    // The host's toasts on screen; a renderer shows it once added.
    HostToastOverlay& toastOverlay() { return toastOverlay_; }

    static int64_t SystemClockMs();

private:
    java::JavaClassDef& Define(const char* className);

    engine::Engine& engine_;
    HostConfig config_;
    std::filesystem::path folder_;
    HostScheduler scheduler_;
    StatisticsJournal journal_;
    StatisticsService statistics_;
    BuyChannelService buyChannel_;
    ABTestService abTest_;
    CashOutService cashOut_;
    RecommendDialogService recommendDialog_;
    ProcessDaemonService processDaemon_;
    CrossPromotionService crossPromotion_;
    java::JavaObject activity_;
    HostUtilities utilities_;
    HostToastOverlay toastOverlay_{utilities_};
    std::vector<std::shared_ptr<java::JavaClassDef>> classes_;
};

}  // namespace hostapp
