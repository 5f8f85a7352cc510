#pragma once
// What drives and reads a run from outside: the `--script` steps, the `--ui-dump` at
// the end. GameRun makes one per run and calls it around every frame; it owns the
// script's finger and, for a headless run, a renderer for the frames a script asks for.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/ScriptSteps.h"

namespace engine {
class Engine;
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
class ScriptRunner;

class RunAutomation {
public:
    static constexpr int kScriptFailed = 3;

    // Reads and checks the script, if any: throws ScriptError before anything runs.
    explicit RunAutomation(const LaunchOptions& options);
    ~RunAutomation();

    // Once the game scene is up. `renderer` is the window's, or null for a headless run;
    // `bot` yields the finger to the script.
    void Start(engine::Engine& engine, engine::PointerInput& input, hostapp::HostApp& host, render::Renderer* renderer,
               AutoPlayer* bot);
    // Before each frame: the script's steps, then the bot unless the script holds the
    // finger.
    void BeforeFrame();
    // Whether the run should stop now: the script failed, or it ended and no other
    // option bounds the run.
    bool StopsRun() const;
    // Whether the run has no end of its own besides the script's.
    bool EndsWithScript() const { return script_ != nullptr && !options_.frames && !options_.seconds && !options_.levels; }

    // After the last frame: the UI dump, the report's keys; returns the exit code
    // (0, or kScriptFailed with the failure written to `err`).
    int Finish(nlohmann::json& report, std::ostream& err);

private:
    const std::vector<render::Overlay*>* Overlays() const;

    LaunchOptions options_;
    std::optional<std::vector<ScriptStep>> steps_;
    engine::Engine* engine_ = nullptr;
    AutoPlayer* bot_ = nullptr;
    render::Renderer* renderer_ = nullptr;
    std::unique_ptr<render::Renderer> headlessRenderer_;
    std::unique_ptr<ScriptRunner> script_;
};

}  // namespace app
