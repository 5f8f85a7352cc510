/*
 * Runs the game in a window at real-time pace. Each pass of the loop in Run drains the SDL events,
 * steps the engine for the frames that have fallen due, then updates the sound and presents a
 * picture. Natively the thread sleeps until the next frame is due; in the browser the passes are
 * handed to the page's main loop. Pauses by the key and by hiding the window both go through
 * SetPaused, which keeps the flags, the lifecycle and the sound in step.
 */
#include "app/WindowRun.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/audio/AudioOutput.h"
#include "platform/engine/AppLifecycle.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PointerInput.h"
#include "platform/render/FrameRecorder.h"
#include "platform/render/MouseInput.h"
#include "platform/render/Overlay.h"
#include "platform/render/Painter.h"
#include "platform/render/PngFrameWriter.h"
#include "scenes/GameSounds.h"
#include "scenes/LuckyDrawSounds.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/MainLoop.h"
#endif

namespace app {

// Dims the screen and says how to go on; it takes every press while shown.
class WindowRun::PauseOverlay : public render::Overlay {
public:
    // Holds a reference to the run's pausedByKey_, so the overlay follows the flag without being
    // told. A pause from hiding the window alone does not show it.
    explicit PauseOverlay(const bool& paused) : paused_(paused) {}  // by the key
    int layer() const override { return 1000; }                     // above any other overlay
    bool isShown() const override { return paused_; }
    void Draw(render::Painter& painter) override {
        const engine::Rect screen{0, 0, engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
        painter.FillRect(screen, {0, 0, 0, 0.55f});
        render::TextStyle title{110, engine::Color::White(), engine::TextAnchor::MiddleCenter, false};
        painter.DrawText("Paused", {0, 960, screen.width, 200}, title);
        render::TextStyle hint{44, {0.85f, 0.85f, 0.85f, 1}, engine::TextAnchor::MiddleCenter, false};
        painter.DrawText("P to play on, Esc to quit", {0, 860, screen.width, 100}, hint);
    }
    bool TakePointer(engine::PointerInput::Phase, engine::Vector2) override { return true; }

private:
    const bool& paused_;
};

namespace {

render::WindowDef WindowFor(const LaunchOptions& options) {
    render::WindowDef def;
    def.width = options.windowWidth;
    def.height = options.windowHeight;
    return def;
}

}  // namespace

// The window and renderer are built outside the try, so their failure reaches the caller, while a
// sound failure only fills soundProblem_. If AudioOutput cannot be made, audio_ stays null, which
// is why its uses test it first.
WindowRun::WindowRun(const LaunchOptions& options)
    : window_(WindowFor(options)),
      renderer_(window_, options.windowWidth, options.windowHeight, options.msaa),
      pauseOverlay_(std::make_unique<PauseOverlay>(pausedByKey_)) {
    renderer_.AddOverlay(*pauseOverlay_);
    if (options.mute) return;
    try {
        audio_ = std::make_unique<audio::AudioOutput>();
        // Only a run that can be heard makes the sounds, and not on the start path: each
        // clip plays as silence until its samples are there.
#ifdef __EMSCRIPTEN__
        // The page has one thread: the sounds are made before the first frame.
        scenes::GameSounds::Load().Synthesise([] { return false; });
        scenes::LuckyDrawSounds::Load().Synthesise([] { return false; });
#else
        // The thread's destructor requests the stop and joins, so closing the window early does
        // not wait for all the clips as long as Synthesise polls the callback.
        soundSynthesis_ = std::jthread([](std::stop_token stop) {
            scenes::GameSounds::Load().Synthesise([&stop] { return stop.stop_requested(); });
            scenes::LuckyDrawSounds::Load().Synthesise([&stop] { return stop.stop_requested(); });
        });
#endif
    } catch (const std::exception& error) {
        soundProblem_ = error.what();
    }
}

// Defined here because the header only forward-declares AudioOutput and PauseOverlay, and
// unique_ptr needs the complete types to delete them.
WindowRun::~WindowRun() = default;

void WindowRun::SetPaused(bool byKey, bool hidden) {
    // Each source is compared with its old flag before the flags are overwritten, so the lifecycle
    // hears only real changes. If P is pressed and the window is then hidden and shown again,
    // byKey stays true and the run stays paused.
    if (lifecycle && byKey != pausedByKey_) lifecycle->SetPaused(engine::AppLifecycle::PauseSource::PauseKey, byKey);
    if (lifecycle && hidden != hidden_) lifecycle->SetPaused(engine::AppLifecycle::PauseSource::Hidden, hidden);
    pausedByKey_ = byKey;
    hidden_ = hidden;
    paused_ = byKey || hidden;
    if (audio_) audio_->SetPaused(paused_);
}

double WindowRun::soundSeconds() const { return audio_ ? audio_->mixedSeconds() : 0.0; }

void WindowRun::HandleWindowEvent(const SDL_WindowEvent& event, render::MouseInput& mouse, bool& hidden) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Ends a held press, since the button may come up where this window does not see it.
            mouse.Release();
            if (lifecycle) lifecycle->SetFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (lifecycle) lifecycle->SetFocus(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            mouse.Release();
            hidden = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            break;
        default:
            break;
    }
}

void WindowRun::Show(const engine::Engine& engine) {
    int width = 0, height = 0;
    window_.PixelSize(width, height);
    // A changed size makes the last picture stale even if no frame was stepped, so drawnOnce_ is
    // cleared to force a new one.
    if (width > 0 && height > 0 && (width != renderer_.width() || height != renderer_.height())) {
        renderer_.Resize(width, height);
        drawnOnce_ = false;
    }
    // A paused frame is drawn again for the overlay; a stepped one only once.
    if (paused_ || !drawnOnce_ || drawnFrame_ != engine.frameCount()) {
        renderer_.Render(engine);
        drawnFrame_ = engine.frameCount();
        drawnOnce_ = true;
    }
    renderer_.Present();
}

void WindowRun::Run(engine::Engine& engine, engine::PointerInput& input, render::PngFrameWriter* frames,
                    const std::function<bool()>& finished, const std::function<void()>& afterStep) {
    using Clock = std::chrono::steady_clock;
    render::MouseInput mouse(input, &renderer_);
    std::optional<render::FrameRecorder> recorder;
    // The recorder exists only when `frames` is not null, so testing it below also guards the use
    // of the writer.
    if (frames) recorder.emplace(renderer_, *frames);
    // Copied once here, so onPointer must be set before Run; onKey and lifecycle are read at each
    // use.
    if (onPointer) mouse.router().onEvent = onPointer;
    auto next = Clock::now();
    bool quit = false;
    // One pass: the events, the frames due by the clock, the picture. False once the run ends.
    const auto tick = [&] {
        if (quit || finished()) return false;
        SDL_Event event;
        // SDL hides and shows a new window while it sets up drawing: only where a batch
        // of events leaves the window counts.
        bool hidden = hidden_;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                quit = true;
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
                if (onKey) onKey("escape");
                // The rest of the queue is still drained; the test after the loop then ends the
                // run before another step.
                quit = true;
            } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_p && !event.key.repeat) {
                if (onKey) onKey("p");
                mouse.Release();
                // Passes the applied hidden_, not the batch's `hidden`, which is settled after the
                // loop.
                SetPaused(!pausedByKey_, hidden_);
            } else if (event.type == SDL_WINDOWEVENT) {
                HandleWindowEvent(event.window, mouse, hidden);
            } else {
                mouse.Handle(event, window_.width(), window_.height());
            }
        }
        if (quit) return false;
        if (hidden != hidden_) SetPaused(pausedByKey_, hidden);

        const auto now = Clock::now();
        const auto interval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(engine.frameInterval()));
        if (paused_) {
            // Keeps the due time one interval ahead, so paused time never builds up as frames to
            // catch up.
            next = now + interval;
        } else {
            // With a 20 ms interval and `next` 50 ms ago, three steps run (due at -50, -30 and
            // -10) and `next` ends 10 ms ahead.
            for (int steps = 0; next <= now && steps < kMaxCatchUpFrames && !finished(); ++steps) {
                engine.Step();
                afterStep();
                if (recorder && frames->IsDue(engine.frameCount())) {
                    recorder->Record(engine);
                    // Marks the recorded frame as drawn, so Show presents it without rendering
                    // again, unless a later catch-up step moves the frame count on.
                    drawnFrame_ = engine.frameCount();
                    drawnOnce_ = true;
                }
                next += interval;
            }
            // At 20 ms a frame, 200 ms late leaves 120 ms after four steps; that is over 80, so
            // the debt is dropped. From 120 ms late, 40 remain and are made up on the next pass.
            if (now - next > interval * kMaxCatchUpFrames) next = now;
        }
        if (audio_) audio_->Update();
        Show(engine);
        return true;
    };
#ifdef __EMSCRIPTEN__
    // The browser paces the passes by its display; this run's locals stay where they are.
    web::RunMainLoop(tick);
#else
    while (tick()) std::this_thread::sleep_until(next);
#endif
}

}  // namespace app
