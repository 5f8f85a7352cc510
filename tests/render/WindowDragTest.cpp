// The game scene in a window run on SDL's dummy drivers, played with the mouse: the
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
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Application::SetHeadless(false);
        engine.SetStore(std::make_unique<engine::KeyValueStore>(app::StoreFileIn(data.path())));
        engine::Random::InitState(1);
        scenes::RegisterScenes(engine);
        engine.LoadSceneNow(scenes::kGameScene);
    }
    ~WindowDragTest() override { engine::Application::SetHeadless(true); }

    // Presses the left button at the window's centre on the next frame, moves it `steps`
    // times by `stepPoints` sideways, one motion a frame, lets go, and runs a few frames
    // more: all through SDL's event queue, polled by the window run.
    void Drag(app::WindowRun& window, int stepPoints, int steps) {
        const int x = options.windowWidth / 2;
        const int y = options.windowHeight / 2;
        const uint64_t first = engine.frameCount();
        std::vector<std::pair<uint64_t, SDL_Event>> script;
        script.emplace_back(first, Button(SDL_MOUSEBUTTONDOWN, x, y));
        for (int i = 1; i <= steps; ++i) script.emplace_back(first + i, Motion(x + stepPoints * i, y, stepPoints));
        script.emplace_back(first + steps + 1, Button(SDL_MOUSEBUTTONUP, x + stepPoints * steps, y));
        const uint64_t last = first + steps + 1 + kSettleFrames;

        size_t next = 0;
        const auto pushDue = [&] {
            for (; next < script.size() && script[next].first <= engine.frameCount(); ++next) {
                SDL_PushEvent(&script[next].second);
            }
        };
        pushDue();
        window.Run(engine, input, nullptr, [&] { return engine.frameCount() >= last; }, pushDue);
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
    window.Run(engine, input, nullptr, [&] { return engine.frameCount() >= 30; }, [] {});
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
