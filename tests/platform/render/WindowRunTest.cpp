// A window run on SDL's offscreen video driver (an EGL context, no display) and dummy
// audio: frames paced to the real clock, the same drawing as off-screen, PNG frames by
// number, pause and quit from the keys, the window's focus and minimising told to the
// game as the app's focus and pause.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>

#include "RenderFixture.h"
#include "app/LaunchOptions.h"
#include "app/WindowRun.h"
#include "platform/engine/AppLifecycle.h"
#include "platform/engine/PointerInput.h"
#include "platform/render/PngFrameWriter.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

using Clock = std::chrono::steady_clock;

// Queues key and window events in SDL before a window run starts, then checks how many frames the
// engine stepped, which PNG frames came out and what a component heard. The fixture's RunFor
// bounds each run by a frame total or by real time and leaves its measurements in fields. The
// engine's frame count carries over between runs in one test, so a later limit includes the frames
// already stepped.
void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

// Keeps the calls in the order they arrive, so comparing the whole list catches a missing,
// repeated or swapped notification.
class Listener : public engine::Component {
public:
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "no focus"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    std::vector<std::string> heard;
};

class WindowRunTest : public rendertest::RenderTest {
protected:
    // The drivers must be named before a test makes its window, because SDL reads these variables
    // when its video and audio start.
    WindowRunTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.windowWidth = 300;
        options.windowHeight = 500;
    }

    // Runs until `frames` frames were stepped or `seconds` of real time passed.
    void RunFor(app::WindowRun& window, int frames, double seconds, render::PngFrameWriter* writer = nullptr) {
        const auto start = Clock::now();
        window.Run(
            engine, input, writer,
            [&] {
                // The limit is a total: asking for 6 after 3 frames steps 3 more. The time bound
                // ends runs whose frame count stands still.
                return static_cast<int>(engine.frameCount()) >= frames ||
                       std::chrono::duration<double>(Clock::now() - start).count() >= seconds;
            },
            [&] { ++stepped; });
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }

    app::LaunchOptions options;
    engine::PointerInput input{engine};
    // Adds up over all runs of a test, while `elapsed` is overwritten by each one.
    int stepped = 0;
    double elapsed = 0;
};

TEST_F(WindowRunTest, StepsAtRealTimeAndWritesTheShownFramesAsPng) {
    MakeCamera();
    MakeShape("red", {0, 0, 0}, {3, 3, 3}, rendertest::kRed);
    app::WindowRun window(options);
    // With an interval of 10, frames 10, 20 and 30 are written, hence the count of 3 and the file
    // numbered 30.
    render::PngFrameWriter writer(data.path() / "frames", 10);
    RunFor(window, 30, 10, &writer);
    EXPECT_EQ(engine.frameCount(), 30u);
    EXPECT_EQ(stepped, 30);
    // Thirty frames have 29 gaps between them, so the least time is about 0.483 s.
    EXPECT_GE(elapsed, 29 / 60.0);  // never faster than the frame interval
    writer.Finish();
    EXPECT_EQ(writer.writtenCount(), 3);

    int width = 0, height = 0, channels = 0;
    uint8_t* pixels = stbi_load((data.path() / "frames" / "frame_000030.png").c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 500);
    // Three bytes a pixel, as asked of stbi_load: row 250, column 150 starts at byte 225450.
    const uint8_t* centre = pixels + (250 * width + 150) * 3;
    EXPECT_TRUE(Reddish({centre[0], centre[1], centre[2], 255}));
    stbi_image_free(pixels);
}

TEST_F(WindowRunTest, PKeyPausesAndResumesEscQuits) {
    app::WindowRun window(options);
    PushKey(SDLK_p);
    // A paused run never reaches 1000 frames, so the 0.3 s bound ends it.
    RunFor(window, 1000, 0.3);
    EXPECT_TRUE(window.paused());
    EXPECT_EQ(engine.frameCount(), 0u);

    PushKey(SDLK_p);
    RunFor(window, 5, 10);
    EXPECT_FALSE(window.paused());
    EXPECT_EQ(engine.frameCount(), 5u);

    PushKey(SDLK_ESCAPE);
    RunFor(window, 1000, 10);
    // Ending far short of both bounds shows that the key stopped the run; one frame beyond the
    // earlier 5 is tolerated.
    EXPECT_LT(elapsed, 1.0);
    EXPECT_LE(engine.frameCount(), 6u);
}

TEST_F(WindowRunTest, TheWindowsFocusAndMinimisingReachTheGameAndAMinimisedWindowStepsNoFrames) {
    Listener& listener = engine.CreateObject("listener").AddComponent<Listener>();
    engine::AppLifecycle lifecycle(engine);
    app::WindowRun window(options);
    window.lifecycle = &lifecycle;

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    RunFor(window, 3, 10);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"no focus", "focus"}));
    EXPECT_EQ(engine.frameCount(), 3u) << "a window without focus still plays";

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    RunFor(window, 1000, 0.3);
    EXPECT_TRUE(window.paused());
    EXPECT_EQ(engine.frameCount(), 3u);
    PushKey(SDLK_p);  // paused by the key as well: restoring does not resume
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    RunFor(window, 1000, 0.3);
    EXPECT_EQ(engine.frameCount(), 3u);
    PushKey(SDLK_p);
    RunFor(window, 6, 10);
    EXPECT_EQ(engine.frameCount(), 6u);
    // Minimising and restoring give one pause and one resume, although P was pressed twice as
    // well.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"no focus", "focus", "no focus", "pause", "resume", "focus"}));
}

TEST_F(WindowRunTest, ClosingTheWindowEndsTheRun) {
    app::WindowRun window(options);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    RunFor(window, 1000, 10);
    // The quit event is already queued when the run begins, so not even one frame is stepped.
    EXPECT_EQ(engine.frameCount(), 0u);
}

}  // namespace
