#pragma once
// A run in a desktop window: frames paced to the real clock at the engine's frame
// interval, each shown after it was stepped; the mouse plays as a finger; P pauses,
// and so does the window hidden or minimised (no frames are stepped and the sound
// stops; the device clock goes on); Esc or closing the window ends the run; sound
// unless muted. The window's focus and pauses reach the game through an AppLifecycle
// when one is given. Game time advances only
// through Engine::Step, one frame interval a step as in a headless run, so drawing,
// sound and pacing never change the game.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/LaunchOptions.h"
#include "platform/engine/PointerInput.h"
#include "platform/render/PointerRouter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace audio {
class AudioOutput;
}
namespace engine {
class AppLifecycle;
class Engine;
class PointerInput;
}  // namespace engine
namespace render {
class MouseInput;
class PngFrameWriter;
}  // namespace render
struct SDL_WindowEvent;

namespace app {

class WindowRun {
public:
    // After a stall (a slow frame, a dragged window) the clock is not chased with more
    // than this many frames at once; the rest of the lost time is let go.
    static constexpr int kMaxCatchUpFrames = 4;

    // Opens the window and, unless muted, the sound device (without one the run is
    // silent, and soundProblem() says why). Throws std::runtime_error when no window
    // can be opened.
    explicit WindowRun(const LaunchOptions& options);
    ~WindowRun();

    // Steps and shows frames until the window is closed, Esc is pressed or `finished`
    // says so. `afterStep` runs after every frame stepped; PNG frames are written when
    // a writer is given.
    void Run(engine::Engine& engine, engine::PointerInput& input, render::PngFrameWriter* frames,
             const std::function<bool()>& finished, const std::function<void()>& afterStep);

    // Told of the mouse's presses, moves and releases once routed, and of the keys
    // "p" and "escape" (a recording listens).
    std::function<void(const render::PointerRouter&, engine::PointerInput::Phase, engine::Vector2)> onPointer;
    std::function<void(const std::string&)> onKey;
    // Told of the window's focus and pauses; null: the game is not told.
    engine::AppLifecycle* lifecycle = nullptr;

    // No frames are stepped: paused by the key or the window is hidden.
    bool paused() const { return paused_; }
    // Seconds of sound mixed for the device so far (0 without sound).
    double soundSeconds() const;
    // Why the run has no sound ("no sound device: ..."); empty when it has or is muted.
    const std::string& soundProblem() const { return soundProblem_; }
    render::Renderer& renderer() { return renderer_; }

private:
    class PauseOverlay;
    void SetPaused(bool byKey, bool hidden);
    // Focus at once; hidden or shown into `hidden`, applied after the batch of events.
    void HandleWindowEvent(const SDL_WindowEvent& event, render::MouseInput& mouse, bool& hidden);
    void Show(const engine::Engine& engine);

    render::Window window_;
    render::Renderer renderer_;
    std::unique_ptr<audio::AudioOutput> audio_;
    std::jthread soundSynthesis_;  // stopped and joined before the device closes
    std::unique_ptr<PauseOverlay> pauseOverlay_;
    bool paused_ = false;
    bool pausedByKey_ = false;
    bool hidden_ = false;
    uint64_t drawnFrame_ = 0;
    bool drawnOnce_ = false;
    std::string soundProblem_;
};

}  // namespace app
