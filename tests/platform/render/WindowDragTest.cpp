// The game scene in a window run on SDL's offscreen video and dummy audio drivers, played with the mouse: the
// left button pressed at the window's centre and dragged sideways starts play and
// steers the vehicle, as a finger would on a phone.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/StoreFile.h"
#include "app/WindowRun.h"
#include "core/GameManager.h"
#include "gameplay/Player.h"
#include "platform/engine/Application.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Random.h"
#include "platform/hostapp/HostApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"

namespace {

class WindowDragTest : public testsupport::EngineTest {
protected:
    static constexpr int kStepPoints = 20;  // window points per motion event
    static constexpr int kSettleFrames = 20;

    WindowDragTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Application::SetHeadless(false);
        engine.SetStore(std::make_unique<engine::KeyValueStore>(app::StoreFileIn(data.path())));
        engine::Random::InitState(1);
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow(scenes::kGameScene);
    }
    ~WindowDragTest() override { engine::Application::SetHeadless(true); }

    // Presses the left button at the window's centre, moves it `steps` times by
    // `stepPoints` sideways, lets go, and runs a few frames more: all through SDL's
    // event queue, polled by the window run. Each event goes in once the window has
    // taken the one before, so a slow build (a sanitizer's) that runs several catch-up
    // frames per poll still sees every motion on its own.
    void Drag(app::WindowRun& window, int stepPoints, int steps) {
        const int x = options.windowWidth / 2;
        const int y = options.windowHeight / 2;
        std::vector<SDL_Event> script;
        script.push_back(Button(SDL_MOUSEBUTTONDOWN, x, y));
        for (int i = 1; i <= steps; ++i) script.push_back(Motion(x + stepPoints * i, y, stepPoints));
        script.push_back(Button(SDL_MOUSEBUTTONUP, x + stepPoints * steps, y));

        size_t next = 0;
        uint64_t lastPushFrame = engine.frameCount();
        const auto pushWhenTaken = [&] {
            const int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
            if (next < script.size() && pending == 0) {
                SDL_PushEvent(&script[next++]);
                lastPushFrame = engine.frameCount();
            }
        };
        pushWhenTaken();
        window.Run(
            engine, input, nullptr,
            [&] { return next == script.size() && engine.frameCount() >= lastPushFrame + kSettleFrames; },
            pushWhenTaken);
    }

    static SDL_Event Button(uint32_t type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    static SDL_Event Motion(int x, int y, int dx) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = dx;
        return event;
    }

    static float VehicleX() { return GameManager::instance->player->transform().position().x; }

    app::LaunchOptions options;
    hostapp::HostApp host{engine, hostapp::HostAppDef{.dataFolder = data.path()}};
    engine::PhysicsWorld physics{engine};
    engine::PointerInput input{engine};
};

TEST_F(WindowDragTest, AMouseDragStartsPlayAndSteersTheVehicle) {
    app::WindowRun window(options);
    window.Run(
        engine, input, nullptr, [&] { return engine.frameCount() >= 30; }, [] {});
    ASSERT_TRUE(GameManager::instance.valid());
    ASSERT_TRUE(GameManager::instance->player.valid());
    EXPECT_FALSE(GameManager::instance->IsStartGame());
    const float startX = VehicleX();

    Drag(window, kStepPoints, 5);
    EXPECT_TRUE(GameManager::instance->IsStartGame());
    const float rightX = VehicleX();
    EXPECT_GT(rightX, startX + 1);

    Drag(window, -kStepPoints, 5);
    EXPECT_LT(VehicleX(), rightX - 1);
}

}  // namespace
