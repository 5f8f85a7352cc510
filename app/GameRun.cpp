/*
 * Carries one run of the game from its options to a process exit code, in a window or headless.
 * Setup goes from checks to side effects: script and inputs are read, the data folder is locked, a
 * window is tried, and then the world is built and started. Both kinds of run share one stop test,
 * asked between steps, and one after-step routine that feeds the counters, the logs and the next
 * frame's input. Once the loop ends, the store is saved before the outcome is judged, and the
 * report and exit code follow from that. The stop test reaches the script and the watchdog through
 * member pointers to locals of the run, so these are set only while it lasts.
 */
#include "app/GameRun.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "ads/AdsHelper.h"
#include "app/AdReport.h"
#include "app/AutoPlayer.h"
#include "app/DataFolderLock.h"
#include "app/ExitStatus.h"
#include "app/GameWorld.h"
#include "app/LevelLog.h"
#include "app/RunAutomation.h"
#include "app/RunInputs.h"
#include "app/RunOutcome.h"
#include "app/RunTally.h"
#include "app/StopSignals.h"
#include "app/StoreFile.h"
#include "app/TableWatcher.h"
#include "app/UnsavedNotice.h"
#include "app/Watchdog.h"
#include "app/WindowRun.h"
#include "core/GameMain.h"
#include "foundation/GameLogging.h"
#include "foundation/Log.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/ScoreCounter.h"
#include "host/GlobalConfig.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/AppLifecycle.h"
#include "platform/engine/Console.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/PointerInput.h"
#include "platform/hostapp/HostApp.h"
#include "platform/hostapp/HostConfig.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/PngFrameWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/VectorArt.h"
#include "platform/render/Window.h"
#include "scenes/SceneCatalog.h"

namespace app {

GameRun::GameRun(const LaunchOptions& options) : options_(options) {}

// Asked before a step, so a limit that is already reached runs no further step. The limits combine
// as "whichever comes first": with both frames and seconds given, either one ends the run.
bool GameRun::Finished(int64_t frames, double gameSeconds, const RunTally& tally) const {
    if (StopSignals::Received() != 0) return true;
    if (tapEnded_) return true;
    if (automation_ && automation_->StopsRun()) return true;
    if (watchdog_ && watchdog_->fired()) return true;
    if (options_.frames && frames >= *options_.frames) return true;
    // Frame times are sums of fractions and may land just under the limit. With a limit of 2, a
    // time of 1.9999999995 counts as reached, which saves one extra step.
    if (options_.seconds && gameSeconds + 1e-9 >= *options_.seconds) return true;
    if (options_.levels && tally.levelsEnded() >= *options_.levels) return true;
    // A headless run with no limit of its own would go on for ever, so it gets a default length. A
    // script that ends the run itself lifts that default, and a windowed run has none because its
    // user closes it.
    if (!windowed_ && !options_.frames && !options_.seconds && !options_.levels &&
        !(automation_ && automation_->EndsWithScript())) {
        return gameSeconds + 1e-9 >= kDefaultHeadlessSeconds;
    }
    return false;
}

// Needs windowed_ to be settled first: a window that was asked for but failed to open leaves a
// headless run, which must then have a way to end. Without a bot to play, the level count might
// never be reached.
void GameRun::CheckRunEnds() const {
    if (options_.levels && !options_.autoplay && !options_.frames && !options_.seconds && !windowed_) {
        throw OptionError("--levels needs --autoplay in a headless run (or --frames or --seconds to end it)");
    }
}

// The gate column shows counted against needed props, such as 3/10, or "-" while the tally has no
// current gate.
std::string GameRun::ProgressLine(const engine::Engine& engine, const RunTally& tally) {
    std::string gate = "-";
    if (const ScoreCounter* counter = tally.CurrentGate()) {
        gate = fmt::format("{}/{}", counter->localScore, counter->scoreNeeded);
    }
    return fmt::format("t={:.1f}s frame={} scene={} level={} stage={} gate={}\n", engine.frameTime(),
                       engine.frameCount(), engine.activeSceneName(), tally.level(), tally.stage(), gate);
}

void GameRun::AddPlayFigures(nlohmann::json& report, const RunTally& tally) {
    report["level_start"] = tally.levelStart();
    report["level_end"] = tally.level();
    report["levels_won"] = tally.levelsWon();
    report["levels_lost"] = tally.levelsLost();
    report["games_over"] = tally.gamesOver();
    report["stages_passed"] = tally.stagesPassed();
    report["props_counted"] = tally.propsCounted();
}

// An explicit SDL driver decides alone; only without one do the display variables count. Set but
// empty is treated as unset throughout: DISPLAY="" with WAYLAND_DISPLAY="wayland-0" still gives
// true, through the second variable.
bool GameRun::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string asked = driver ? driver : "";
    // These drivers draw nowhere: tests and servers ask for them.
    if (asked == "dummy" || asked == "offscreen") return false;
    // Any other named driver is taken at its word. If it cannot open, OpenWindow catches the error
    // and falls back.
    if (!asked.empty()) return true;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

// Null means "run headless", whether by option, for lack of a display or after a failed opening. A
// failure is reported on stderr but does not end the run.
std::unique_ptr<WindowRun> GameRun::OpenWindow() const {
    if (options_.headless || !DisplayAvailable()) return nullptr;
    try {
        return std::make_unique<WindowRun>(options_);
    } catch (const std::exception& error) {
        std::cerr << "lanesweep: " << error.what() << "; running headless\n";
        return nullptr;
    }
}

std::unique_ptr<render::PngFrameWriter> GameRun::MakeFrameWriter() const {
    if (options_.pngDir.empty()) return nullptr;
    return std::make_unique<render::PngFrameWriter>(options_.pngDir, options_.pngEvery);
}

void GameRun::RunHeadless(engine::Engine& engine, render::Renderer& renderer, render::PngFrameWriter* frames,
                          const RunTally& tally, const std::function<void()>& afterStep) {
    // Only a run that writes frames draws them.
    std::optional<render::FrameRecorder> recorder;
    if (frames) recorder.emplace(renderer, *frames);
    // The recorder comes after afterStep, so a frame shows what that routine changed, such as a
    // table notice. A step that ends the run is still recorded, since the stop test waits for the
    // next turn of the loop.
    while (!Finished(static_cast<int64_t>(engine.frameCount()), engine.frameTime(), tally)) {
        engine.Step();
        afterStep();
        if (recorder) recorder->Record(engine);
    }
}

int GameRun::Run(std::ostream& out) {
    // Installed before the slow setup, so a signal that arrives while the world loads is found by
    // the first stop test and the run still ends through the normal save and report.
    StopSignals::Install();
    // A bad script or recording stops here, before anything runs; a replay sets the options.
    RunAutomation automation(options_);
    automation_ = &automation;
    // Everything from outside is checked before the first write.
    RunInputs inputs = RunInputs::Read(options_);
    const std::filesystem::path dataFolder = inputs.dataFolder;
    // Declared before the world and therefore destroyed after it: the folder stays locked while
    // the engine shuts down and writes its last log lines.
    const DataFolderLock folderLock(dataFolder);
    // Checked under the lock: a run that made the store meanwhile makes the folder old.
    const bool newFolder = !std::filesystem::exists(StoreFileIn(dataFolder));
    std::unique_ptr<WindowRun> window = OpenWindow();
    // Set from what really opened, not from what was asked. The stop test, the run-end check, the
    // world definition and the watchdog all depend on it.
    windowed_ = window != nullptr;
    CheckRunEnds();
    std::unique_ptr<render::PngFrameWriter> frames = MakeFrameWriter();

    // The interface art, sharp at the size the frames are drawn.
    render::VectorArt::LoadShared(render::CanvasFit::For(options_.windowWidth, options_.windowHeight).scale);
    // Before the world loads the tables: they come from the watched folder from the start.
    std::optional<TableWatcher> tableWatcher;
    std::optional<TableWatcher::Notice> tableNotice;
    if (!options_.watchTables.empty()) {
        tableWatcher.emplace(options_.watchTables, out, std::cerr);
        tableNotice.emplace(*tableWatcher);
        // The hook is a static that holds a reference to a local of this run, so it must not
        // outlive the watcher.
        LevelGenerator::s_BeforeGenerate = [&tableWatcher] { tableWatcher->AtLevelStart(); };
    }
    // Declared after the watcher, so it is destroyed first and clears the hook while the watcher
    // still exists. This also holds when an exception leaves the run early.
    const struct ForgetHook {
        ~ForgetHook() { LevelGenerator::s_BeforeGenerate = nullptr; }
    } forgetHook;
    GameWorldDef worldDef;
    worldDef.dataFolder = dataFolder;
    worldDef.headless = !windowed_;
    worldDef.seed = options_.seed;
    // Captures locals by reference, so they must stay alive and keep their values until the store
    // opens. Initial values go in and are saved before the automation prepares the store, so its
    // changes come on top of them.
    worldDef.onStoreOpen = [&](engine::Engine& game) {
        // Initial values are for a fresh folder only. An existing store keeps its progress, even
        // when the options name starting values.
        if (newFolder && !inputs.storeInit.empty()) {
            ApplyStoreValues(game.store(), inputs.storeInit);
            game.store().Save();
        }
        automation.Prepare(game.store());
        if (options_.log) foundation::EnableGameLogging(game);
        // Once the log listens. A run with a host configuration asks for the money
        // features, so it hears on stderr why they are off; any other keeps it in the log.
        if (const std::string missing = GlobalConfig::MissingSecretsWarning(dataFolder); !missing.empty()) {
            (options_.hostConfig.empty() ? engine::Console::QuietWarning : engine::Console::Warning)(missing);
        }
        // The window opened before the log listened, so it kept its sound problem for this moment.
        if (window && !window->soundProblem().empty()) {
            engine::Console::QuietWarning(window->soundProblem() + "; playing without sound");
        }
    };
    // Only the host configuration is moved out. The initial store values must stay in inputs,
    // because onStoreOpen reads them there.
    worldDef.host = std::move(inputs.hostConfig);
    worldDef.tables = inputs.tables;
    worldDef.ads = true;
    // Interactive ads need a person at the window; a bot or a headless run gets the other kind.
    worldDef.adsInteractive = windowed_ && !options_.autoplay;
    // Headless game time runs faster than the wall: there the clock keeps pace with the game.
    if (inputs.startTime) {
        // A given start time wins in both kinds of run. Without one, a headless run starts from
        // the present time and a windowed run leaves the field unset.
        worldDef.deviceClockStart = *inputs.startTime;
    } else if (!windowed_) {
        worldDef.deviceClockStart = engine::DeviceClock::Now();
    }
    worldDef.firstScene = scenes::kGameScene;
    worldDef.debugPanel = options_.debugPanel;
    worldDef.networkClock = true;
    GameWorld world(std::move(worldDef));
    engine::Engine& engine = world.engine();
    hostapp::HostApp& hostApp = world.host();
    adsplugin::AdsPlugin& ads = world.ads();
    engine::PointerInput& pointerInput = world.pointerInput();
    world.Start();
    UnsavedNotice unsavedNotice(engine.store());
    // The frames of a headless run (and what its UI probe sees) come from this renderer.
    std::unique_ptr<render::Renderer> headlessRenderer;
    if (!window)
        headlessRenderer =
            std::make_unique<render::Renderer>(options_.windowWidth, options_.windowHeight, options_.msaa);
    // From here on both kinds of run use the same renderer reference, so overlays, the level log
    // and the frame tap need not know which one it is.
    render::Renderer& renderer = window ? window->renderer() : *headlessRenderer;
    renderer.AddOverlay(ads.overlay());
    renderer.AddOverlay(hostApp.cashOut().overlay());
    hostApp.cashOut().SetAutoCloseScreens(options_.autoplay);
    renderer.AddOverlay(unsavedNotice);
    if (tableNotice) renderer.AddOverlay(*tableNotice);
    renderer.AddOverlay(hostApp.toastOverlay());
    if (window) hostApp.utilities().SetDesktopOpener(&render::Window::OpenUrl);
    std::optional<AutoPlayer> bot;
    // The bot's skill gets the run's seed, so its play can be repeated together with the game.
    if (options_.autoplay) bot.emplace(engine, pointerInput, PlayerSkill(options_.autoplaySkill, options_.seed));
    if (bot) bot->SetRevive(options_.autoplayRevive);
    RunTally tally;
    // Observed once before the first step, so the counters know the state the run started from,
    // then again after each step.
    tally.Observe();
    Log::printc("Run started: seed", options_.seed, "scene", engine.activeSceneName());

    // Taken after loading, so the reported speed leaves out the setup time.
    const auto wallStart = std::chrono::steady_clock::now();
    double nextProgress = kProgressEverySeconds;
    // The window's focus and pauses, and the script's "app" steps, reach the game here; a
    // replay hands the components its recorded events instead of the window's.
    engine::AppLifecycle lifecycle(engine);
    nlohmann::json appEvents = nlohmann::json::array();
    // The automation hears of an event first, then it is kept for the report. Times are rounded to
    // milliseconds, so 1.23456 is stored as 1.235.
    lifecycle.onEvent = [&](engine::AppLifecycle::Event event) {
        automation.OnAppEvent(event);
        appEvents.push_back({{"event", engine::AppLifecycle::Name(event)},
                             {"frame", engine.frameCount()},
                             {"game_seconds", std::round(engine.frameTime() * 1000.0) / 1000.0}});
        if (!options_.reportJson) {
            out << fmt::format("t={:.1f}s frame={} app {}\n", engine.frameTime(), engine.frameCount(),
                               engine::AppLifecycle::Name(event))
                << std::flush;
        }
    };
    if (window && options_.replay.empty()) window->lifecycle = &lifecycle;
    automation.Start(engine, pointerInput, hostApp, &renderer, bot ? &*bot : nullptr, window.get(), &lifecycle);
    LevelLog levelLog(engine, &renderer.overlays());
    levelLog.Observe();
    // Armed only where a stuck bot could keep a run alive for ever: headless, played by the bot
    // and waiting for a number of levels.
    Watchdog watchdog(!windowed_ && options_.autoplay && options_.levels.has_value());
    watchdog_ = &watchdog;
    // Script and bot move the finger before every frame: once now, then after each step.
    automation.BeforeFrame();
    // The order matters: the tally must be current before the progress line reads it, and the
    // level log before the watchdog asks it when a level last ended.
    const auto afterStep = [&] {
        if (frameObserver_) frameObserver_();
        // One true answer from the tap is enough, as the flag is not lowered again in this run.
        // The rest of the routine still finishes for this step.
        if (frameTap_ && frameTap_(engine, renderer)) tapEnded_ = true;
        if (tableWatcher) tableWatcher->Poll(engine.frameCount());
        tally.Observe();
        levelLog.Observe();
        watchdog.Check(engine.frameTime(), levelLog.lastEndSeconds());
        if (!options_.reportJson) {
            for (const std::string& event : levelLog.TakeEvents()) out << event;
        }
        if (!options_.reportJson && engine.frameTime() + 1e-9 >= nextProgress) {
            out << ProgressLine(engine, tally) << std::flush;
            // Advances from the due time, not from the current time, so a line printed a little
            // late does not push back the ones after it.
            nextProgress += kProgressEverySeconds;
        }
        // Last, so that everything above has looked at the finished step before input for the next
        // one is queued.
        automation.BeforeFrame();
    };
    if (window) {
        window->Run(
            engine, pointerInput, frames.get(),
            [&] { return Finished(static_cast<int64_t>(engine.frameCount()), engine.frameTime(), tally); }, afterStep);
    } else {
        RunHeadless(engine, renderer, frames.get(), tally, afterStep);
    }
    // Must come before RunOutcome::After, which looks at the store to judge the run.
    engine.store().Save();
    levelLog.Finish();
    // Waits until the writer is finished, so the written and failed counts put in the report below
    // are final.
    const int failedFrames = FinishFrames(frames.get());
    // Written to the log files when the engine goes, as the last line of the run.
    Log::printc("Run ended:", fmt::format("{} frames, {:.1f} game seconds, scene {}", engine.frameCount(),
                                          engine.frameTime(), engine.activeSceneName()));
    // Includes the final save and the finishing of the frames, not just the loop.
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
    AddPlayFigures(report, tally);
    AddAdFigures(report, ads);
    if (!appEvents.empty()) report["app_events"] = std::move(appEvents);
    if (window) report["sound_seconds"] = std::round(window->soundSeconds() * 1000.0) / 1000.0;
    if (frames) {
        report["png_frames"] = frames->writtenCount();
        report["png_frames_failed"] = failedFrames;
    }
    report["levels"] = levelLog.ToJson();
    // Called before the report is printed, because it can add to it. Its exit code is kept until
    // the more serious results have been checked.
    const int scriptExit = automation.Finish(report, std::cerr);
    const RunOutcome outcome = RunOutcome::After(engine.store());
    outcome.AddTo(report);
    if (options_.reportJson) {
        out << report.dump() << "\n";
    } else {
        // Guards the division when no time was measured. For example, 120 game seconds in 4 wall
        // seconds print as 30x.
        const double speed = wallSeconds > 0 ? engine.frameTime() / wallSeconds : 0.0;
        out << fmt::format(
            "lanesweep: {} frames, {:.1f} game seconds in {:.2f} s ({:.0f}x real time), scene {}, "
            "levels won {}, lost {}\n",
            engine.frameCount(), engine.frameTime(), wallSeconds, speed, engine.activeSceneName(), levelLog.levelsWon(),
            levelLog.levelsLost());
    }
    // Both point at locals of this call, so they are cleared before those go.
    automation_ = nullptr;
    watchdog_ = nullptr;
    if (const std::string problem = outcome.Problem(); !problem.empty()) std::cerr << "lanesweep: " << problem << "\n";
    // The first failure in this order sets the exit code: outcome, watchdog, script, frames. A run
    // whose watchdog fired and whose script failed returns the watchdog's code.
    if (outcome.ExitCode() != kExitOk) return outcome.ExitCode();
    if (watchdog.fired()) {
        std::cerr << fmt::format(
            "lanesweep: watchdog: no level ended for {:.0f} game seconds; scene {}, open panels: {}\n",
            Watchdog::kQuietSeconds, engine.activeSceneName(), fmt::join(levelLog.OpenPanels(), ", "));
        return Watchdog::kExitCode;
    }
    if (scriptExit != 0) return scriptExit;
    return failedFrames > 0 ? kFailedFramesExit : kExitOk;
}

// Returns the number of frames that could not be written, or 0 for a run without a writer. Finish
// comes first, so that errors and count cover the frames still being worked on.
int GameRun::FinishFrames(render::PngFrameWriter* frames) {
    if (!frames) return 0;
    frames->Finish();
    for (const std::string& error : frames->TakeErrors()) std::cerr << "lanesweep: " << error << "\n";
    return frames->failedCount();
}

}  // namespace app
