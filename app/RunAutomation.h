#pragma once
// What drives and reads a run from outside: the `--script` steps, the `--ui-dump` at
// the end, and `--record` / `--replay` of the run's inputs with the state digest.
// GameRun makes one per run and calls it around every frame; it owns the script's
// finger and the replay's fingers.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/ScriptSteps.h"

namespace engine {
class AppLifecycle;
class Engine;
class KeyValueStore;
class PointerInput;
}  // namespace engine
namespace hostapp {
class HostApp;
}
namespace render {
class Overlay;
class Renderer;
}  // namespace render

namespace app {

class AutoPlayer;
struct Recording;
class RunRecorder;
class RunReplayer;
class ScriptRunner;
class WindowRun;

class RunAutomation {
public:
    static constexpr int kScriptFailed = 3;

    // Reads and checks the script and the recording to replay, if any: throws
    // ScriptError or OptionError before anything runs. A replay sets the options that
    // shape the game from its recording (and runs in a fresh folder unless given one);
    // a recorded run without --now starts its device clock at the time now, so that
    // clock follows game time in the window too.
    explicit RunAutomation(LaunchOptions& options);
    ~RunAutomation();

    // Once the store is open, before the game starts: a recording notes its contents,
    // a replay puts the recorded ones in (the store must be empty).
    void Prepare(engine::KeyValueStore& store);
    // Once the game scene is up. `renderer` draws this run's frames (its overlays are
    // what the probe and the fingers see); `bot` yields the finger to the script;
    // `window` is null for a headless run.
    // `lifecycle` hears the script's "app" steps.
    void Start(engine::Engine& engine, engine::PointerInput& input, hostapp::HostApp& host, render::Renderer* renderer,
               AutoPlayer* bot, WindowRun* window = nullptr, engine::AppLifecycle* lifecycle = nullptr);
    // Every app event the components heard (a recording keeps them, with whether the
    // script's step or the window sent it).
    void OnAppEvent(engine::AppLifecycle::Event event);
    // Before each frame: the script's steps (or a replay's inputs), then the bot unless
    // the script holds the finger.
    void BeforeFrame();
    // Whether the run should stop now: the script failed or ended with nothing else
    // bounding the run, or the replay diverged.
    bool StopsRun() const;
    // Whether the run has no end of its own besides the script's.
    bool EndsWithScript() const {
        return script_ != nullptr && !options_.frames && !options_.seconds && !options_.levels;
    }

    // After the last frame: the UI dump, the recording, the report's keys; returns the
    // exit code (0, kScriptFailed or a diverged replay's, with the line on `err`).
    int Finish(nlohmann::json& report, std::ostream& err);

private:
    const std::vector<render::Overlay*>* Overlays() const;
    // Window pixels per reference pixel of the frames this run draws.
    float DrawScale() const;
    void LoadReplay(LaunchOptions& options);
    void StartRecording(LaunchOptions& options);

    LaunchOptions options_;
    std::optional<std::vector<ScriptStep>> steps_;
    engine::Engine* engine_ = nullptr;
    AutoPlayer* bot_ = nullptr;
    render::Renderer* renderer_ = nullptr;
    std::unique_ptr<render::Renderer> headlessRenderer_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<Recording> replaying_;
    std::unique_ptr<RunReplayer> replayer_;
    std::unique_ptr<RunRecorder> recorder_;
    bool scriptActing_ = false;           // inside the script's turn before a frame
    std::filesystem::path replayFolder_;  // made for this replay, removed at the end
};

}  // namespace app
