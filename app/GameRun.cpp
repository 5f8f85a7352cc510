#include "app/GameRun.h"

#include <atomic>
#include <cmath>
#include <chrono>
#include <csignal>
#include <fmt/format.h>

#include "app/StoreFile.h"
#include "foundation/GameLogging.h"
#include "foundation/Log.h"
#include "host/GlobalConfig.h"
#include "platform/hostapp/HostApp.h"
#include "platform/hostapp/HostConfig.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Random.h"
#include "core/GameMain.h"
#include "scenes/SceneCatalog.h"
#include "tasks/DateTimeManager.h"

namespace app {

namespace {
std::atomic<bool> g_stopRequested{false};
extern "C" void RequestStop(int) { g_stopRequested.store(true); }
}  // namespace

GameRun::GameRun(const LaunchOptions& options) : options_(options) {}

bool GameRun::Finished(int64_t frames, double gameSeconds) const {
    if (g_stopRequested.load()) return true;
    if (options_.frames && frames >= *options_.frames) return true;
    if (options_.seconds && gameSeconds + 1e-9 >= *options_.seconds) return true;
    if (!options_.frames && !options_.seconds && !options_.levels) return gameSeconds + 1e-9 >= kDefaultHeadlessSeconds;
    return false;
}

int GameRun::Run(std::ostream& out) {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    const std::filesystem::path dataFolder =
        options_.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(options_.dataDir);
    std::filesystem::create_directories(dataFolder);
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::Application::SetHeadless(true);

    engine::Engine engine;
    engine.SetStore(std::make_unique<engine::KeyValueStore>(StoreFileIn(dataFolder)));
    if (options_.log) foundation::EnableGameLogging(engine);
    engine::Random::InitState(options_.seed);
    GlobalConfig::LoadSecrets(dataFolder);
    GlobalConfig::LoadTimeServiceSettings(dataFolder);
    hostapp::HostAppDef hostDef;
    if (!options_.hostConfig.empty()) hostDef.config = hostapp::HostConfig::Load(options_.hostConfig);
    hostDef.dataFolder = dataFolder;
    hostapp::HostApp hostApp(engine, std::move(hostDef));
    if (!options_.now.empty()) {
        engine::DateTime start;
        if (!engine::DateTime::ParseIso(options_.now, start, engine::DateTimeKind::Local)) {
            throw OptionError("bad value for --now: \"" + options_.now + "\" (YYYY-MM-DDTHH:MM:SS)");
        }
        engine::DeviceClock::StartAt(start, [&engine] { return engine.frameTime(); });
    }
    scenes::RegisterScenes(engine);
    engine.LoadSceneNow(scenes::kGameScene);
    // The network clock starts at once: the progress stores trust it once a time service
    // has answered (with the services off, the device clock is used at once).
    tasks::DateTimeManager::Instance();
    Log::printc("Run started: seed", options_.seed, "scene", engine.activeSceneName());

    const auto wallStart = std::chrono::steady_clock::now();
    double nextProgress = kProgressEverySeconds;
    while (!Finished(static_cast<int64_t>(engine.frameCount()), engine.frameTime())) {
        engine.Step();
        if (!options_.reportJson && engine.frameTime() + 1e-9 >= nextProgress) {
            out << fmt::format("t={:.1f}s frame={} scene={}\n", engine.frameTime(), engine.frameCount(),
                               engine.activeSceneName())
                << std::flush;
            nextProgress += kProgressEverySeconds;
        }
    }
    engine.store().Save();
    // Written to the log files when the engine goes, as the last line of the run.
    Log::printc("Run ended:", fmt::format("{} frames, {:.1f} game seconds, scene {}", engine.frameCount(),
                                          engine.frameTime(), engine.activeSceneName()));
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    nlohmann::json report = {
        {"frames", engine.frameCount()},
        {"game_seconds", std::round(engine.frameTime() * 1000.0) / 1000.0},
        {"wall_seconds", wallSeconds},
        {"scene", engine.activeSceneName()},
        {"seed", options_.seed},
        {"money_user", GameMain::IsMoneyModel()},
        {"ab_plan", engine.store().GetInt(GameMain::kABPlanKey, 0)},
    };
    if (options_.reportJson) {
        out << report.dump() << "\n";
    } else {
        const double speed = wallSeconds > 0 ? engine.frameTime() / wallSeconds : 0.0;
        out << fmt::format("lanesweep: {} frames, {:.1f} game seconds in {:.2f} s ({:.0f}x real time), scene {}\n",
                           engine.frameCount(), engine.frameTime(), wallSeconds, speed, engine.activeSceneName());
    }
    return 0;
}

}  // namespace app
