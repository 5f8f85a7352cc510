#pragma once
// Plays a checked script (see ScriptSteps) into a run, one frame at a time: before
// each frame it starts the steps whose time has come and moves its finger. Taps and
// drags press through the overlays first, as the mouse does. A step that cannot be
// carried out stops the script with one line naming it (the run then ends, exit 3).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ScriptSteps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/PointerRouter.h"
#include "platform/render/UiProbe.h"

namespace engine {
class AppLifecycle;
class Engine;
class PointerInput;
}  // namespace engine
namespace hostapp {
class HostApp;
}
namespace render {
class FrameBuffer;
class Overlay;
}  // namespace render

namespace app {

class ScriptRunner {
public:
    // The game has one finger; the script presses with it.
    static constexpr int kFinger = 0;
    static constexpr int kNearestButtons = 3;

    struct Def {
        const std::vector<render::Overlay*>* overlays = nullptr;
        // Draws the frame as the screen shows it, for "png" steps.
        std::function<const render::FrameBuffer&()> drawFrame;
        hostapp::HostApp* host = nullptr;
        // Called before the script presses, so a bot lifts its finger first.
        std::function<void()> beforePress;
        // Told of each host event as it is applied (a recording keeps them).
        std::function<void(const nlohmann::json&)> onHost;
        // Hears the "app" steps; without one they fail.
        engine::AppLifecycle* lifecycle = nullptr;
        // Window pixels per reference pixel of the drawn frames, for where texts fall.
        float drawScale = 1;
    };

    ScriptRunner(engine::Engine& engine, engine::PointerInput& input, std::vector<ScriptStep> steps, Def def);

    // Before each frame.
    void BeforeFrame();

    bool finished() const { return failed() || next_ >= steps_.size(); }
    bool failed() const { return !failure_.empty(); }
    // "script step 4 (tap "StartBtn"): ...", empty while nothing failed.
    const std::string& failure() const { return failure_; }
    int stepsDone() const { return static_cast<int>(next_); }
    bool holdsFinger() const { return finger_.isDown(); }
    render::PointerRouter& finger() { return finger_; }

private:
    enum class Progress { Running, Done, Failed };
    Progress Advance(const ScriptStep& step, double now, bool justStarted);
    Progress Fail(const ScriptStep& step, const std::string& problem);
    // A script's pause holds the app paused until its resume; its focus steps stand for
    // the window's focus.
    static void ApplyApp(engine::AppLifecycle& lifecycle, engine::AppLifecycle::Event event);
    // The widget the step aims at, ready to tap; null after failing the step.
    const render::UiProbe::Entry* Target(const ScriptStep& step);
    std::string Missing(const std::string& path) const;
    std::string Ambiguous(const std::string& path) const;
    bool Expect(const ScriptStep& step, std::string& problem);
    bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& problem) const;
    void Press(engine::Vector2 at);
    // What the press meant for the tapped widget landed on instead, quoted; empty when
    // it landed on the widget, a part of it, or on no widget.
    std::string TakenInstead() const;

    engine::Engine& engine_;
    engine::PointerInput& input_;
    std::vector<ScriptStep> steps_;
    Def def_;
    render::PointerRouter finger_;
    render::UiProbe probe_;
    size_t next_ = 0;
    bool started_ = false;
    double startedAt_ = 0;
    double lastEnded_ = 0;
    engine::Vector2 tapAt_;
    engine::Handle<engine::GameObject> tapped_;  // the tap step's widget, null for an overlay's
    std::string failure_;
};

}  // namespace app
