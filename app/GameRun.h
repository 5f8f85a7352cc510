#pragma once
// One run of the game: sets up the engine, the store and the scenes from the launch
// options, steps frames until the run's end, and reports.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/LaunchOptions.h"

namespace engine {
class Engine;
}
namespace render {
class PngFrameWriter;
class Renderer;
}  // namespace render

namespace app {

class LevelLog;
class RunAutomation;
class RunTally;
class Watchdog;
class WindowRun;

class GameRun {
public:
    static constexpr double kDefaultHeadlessSeconds = 60.0;
    static constexpr double kProgressEverySeconds = 10.0;
    // A run that played to its end but lost PNG frames on the way.
    static constexpr int kFailedFramesExit = 1;

    explicit GameRun(const LaunchOptions& options);
    // Returns the process exit code.
    int Run(std::ostream& out);
    // Called after every frame of the run (a test in a window feeds the mouse here).
    void SetFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    // Called after every frame with the engine and the renderer of the run's frames (a
    // video of the run draws its pictures here); answering true ends the run.
    using FrameTap = std::function<bool(const engine::Engine&, render::Renderer&)>;
    void SetFrameTap(FrameTap tap) { frameTap_ = std::move(tap); }

    // A window is opened unless the run is headless or there is no display to show
    // it on: no X11 or Wayland display and no SDL video driver asked for, or SDL's
    // dummy or offscreen driver asked for.
    static bool DisplayAvailable();

private:
    bool Finished(int64_t frames, double gameSeconds, const RunTally& tally) const;
    // Refuses option sets that would run for ever with nobody playing.
    void CheckRunEnds() const;
    // The window of this run, or null for a headless one (also when it cannot open).
    std::unique_ptr<WindowRun> OpenWindow() const;
    std::unique_ptr<render::PngFrameWriter> MakeFrameWriter() const;
    void RunHeadless(engine::Engine& engine, render::Renderer& renderer, render::PngFrameWriter* frames,
                     const RunTally& tally, const std::function<void()>& afterStep);
    // Waits for the frames still being written, prints one error line per failed frame,
    // and returns how many failed.
    static int FinishFrames(render::PngFrameWriter* frames);
    static std::string ProgressLine(const engine::Engine& engine, const RunTally& tally);
    static void AddPlayFigures(nlohmann::json& report, const RunTally& tally);

    LaunchOptions options_;
    bool windowed_ = false;
    RunAutomation* automation_ = nullptr;
    const Watchdog* watchdog_ = nullptr;
    std::function<void()> frameObserver_;
    FrameTap frameTap_;
    bool tapEnded_ = false;
};

}  // namespace app
