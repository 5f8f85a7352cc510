/*
 * Builds the host's services from one configuration and connects them to the Java registry, the
 * application hooks and the engine's frame loop. The game's calls reach the services through the
 * registered class definitions, and their timers run when the engine calls this system. The
 * destructor takes these connections back, since they refer to members of this object.
 */
#include "platform/hostapp/HostApp.h"

#include <chrono>

#include "platform/engine/Application.h"
#include "platform/java/JavaRegistry.h"

namespace hostapp {

namespace {
std::filesystem::path HostFolder(const std::filesystem::path& dataFolder) {
    return (dataFolder.empty() ? engine::Application::persistentDataPath() : dataFolder) / HostApp::kFolderName;
}
}  // namespace

// Members are built in the header's order, which the code relies on: config_, folder_, scheduler_
// and journal_ must exist before the services that receive them. From then on config_ is read, as
// def.config has been moved from.
HostApp::HostApp(engine::Engine& engine, HostAppDef def)
    : engine_(engine),
      config_(std::move(def.config)),
      folder_(HostFolder(def.dataFolder)),
      scheduler_(engine),
      journal_(folder_ / StatisticsJournal::kFileName, def.clockMs ? std::move(def.clockMs) : &HostApp::SystemClockMs),
      statistics_(journal_),
      buyChannel_(config_.buy, scheduler_, journal_),
      abTest_(config_.abtest, scheduler_, engine),
      cashOut_(config_.bonanza, scheduler_, journal_, engine, folder_),
      recommendDialog_(config_.recommend, scheduler_),
      crossPromotion_(config_.crosspromo, scheduler_, engine, folder_),
      activity_(std::make_shared<java::JavaInstance>(kActivityClassName)),
      utilities_(config_, folder_, engine, journal_, [this] { return journal_.nowMs(); }) {
    statistics_.Register(Define(StatisticsService::kClassName));
    buyChannel_.Register(Define(BuyChannelService::kClassName));
    abTest_.Register(Define(ABTestService::kClassName));
    cashOut_.Register(Define(CashOutService::kClassName));
    recommendDialog_.Register(Define(RecommendDialogService::kClassName));
    processDaemon_.Register(Define(ProcessDaemonService::kClassName));
    crossPromotion_.Register(Define(CrossPromotionService::kClassName));
    utilities_.Register([this](const char* name) -> java::JavaClassDef& { return Define(name); },
                        *activity_.instance());
    engine::Application::SetUrlOpener([this](const std::string& url) { utilities_.OpenUrl(url); });
    engine::Application::SetInternetReachable(config_.device.networkConnected);
    java::JavaRegistry::Instance().SetCurrentActivity(activity_);
    // Joins the frame loop last, when the classes and the activity are in place.
    engine_.AddSystem(*this);
}

HostApp::~HostApp() {
    engine_.RemoveSystem(*this);
    engine::Application::SetUrlOpener(nullptr);
    auto& registry = java::JavaRegistry::Instance();
    for (const auto& definition : classes_) registry.Remove(definition);
    // Cleared only if it is still this host's activity, so one set by somebody else since then
    // stays.
    if (registry.currentActivity().instance() == activity_.instance()) registry.SetCurrentActivity({});
    // The game may still hold the activity; its calls now find no methods.
    activity_.instance()->methods().Clear();
}

java::JavaClassDef& HostApp::Define(const char* className) {
    // The shared pointer is kept for the destructor to remove. Growth of classes_ moves the
    // pointers, not the definitions, so references returned earlier stay valid.
    classes_.push_back(java::JavaRegistry::Instance().Define(className));
    return *classes_.back();
}

int64_t HostApp::SystemClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace hostapp
