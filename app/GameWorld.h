#pragma once
// The game's world: the engine with its store, the engine systems (host apps, advert
// plug-in, physics, pointer input), the tables, the scenes and the network clock, set up
// from one definition. The executable's run, the gameplay tests and the level benchmark
// all build theirs here, so they play the same game.
//
// Start order (the constructor, then Start): data folder and headless flag, engine with
// the game's frame rate and fixed step, store, `onStoreOpen`, host apps, advert plug-in,
// device clock, physics, pointer input, scenes registered; then random seed, tables,
// first scene, debug panel, network clock. Shutdown (the destructor) is the reverse:
// network clock, pointer input, physics, advert plug-in, the store's durable commit (the
// grant queue flushed, its unanswered grants kept pending for the next start), host
// apps, then the engine with its scene and store. Nothing launches a grant after the
// host apps are gone. Nothing here starts on a first call elsewhere.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/DateTime.h"
#include "platform/hostapp/HostConfig.h"

struct TableSet;

namespace engine {
class Engine;
class PhysicsWorld;
class PointerInput;
}  // namespace engine
namespace hostapp {
class HostApp;
}
namespace adsplugin {
class AdsPlugin;
}

namespace app {

struct GameWorldDef {
    // Which scenes the engine knows.
    enum class Scenes {
        // The shipped catalogue: the game scene with its start-up controller (which loads
        // the tables and starts the host SDKs) and the lucky-draw scene.
        Shipped,
        // The game scene without the start-up controller, and an empty lucky-draw scene:
        // play that no host SDK answer steers.
        PlayOnly,
    };

    std::filesystem::path dataFolder;  // the store, the host apps' and the adverts' files
    bool headless = true;
    uint32_t seed = 1;  // the random source's, and the advert plug-in's
    // Runs once the store is open, before any service starts (a replay's stored values,
    // the game log).
    std::function<void(engine::Engine&)> onStoreOpen;
    std::optional<hostapp::HostConfig> host;  // none: no host apps
    bool ads = false;                         // the advert plug-in (needs the host apps)
    bool adsInteractive = false;              // a player answers the advert screens
    // Where the device clock starts; it then runs with game time. None: the wall clock.
    std::optional<engine::DateTime> deviceClockStart;
    bool physics = true;
    bool pointerInput = true;
    // The level and prop tables loaded by the world before its first scene (without the
    // start-up controller nothing else loads them).
    bool loadTables = false;
    // Tables already read and checked, given to the game before the first scene so that
    // nothing reads them again; none: the game reads them itself.
    std::shared_ptr<const TableSet> tables;
    Scenes scenes = Scenes::Shipped;
    std::string firstScene;     // loaded by Start; empty: none
    std::string debugPanel;     // a debug panel over the first scene; empty: none
    bool networkClock = false;  // the UTC clock that asks the time services
};

class GameWorld {
public:
    explicit GameWorld(GameWorldDef def);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Seeds the random source, loads the tables and the first scene, builds the debug
    // panel, and starts the network clock.
    void Start();
    // Loads the first scene again from a fresh seed (the tables reloaded); the services
    // keep running.
    void LoadFirstScene(uint32_t seed);

    engine::Engine& engine() { return *engine_; }
    // The services the definition asked for; each is an error to ask for otherwise.
    hostapp::HostApp& host();
    adsplugin::AdsPlugin& ads();
    engine::PhysicsWorld& physics();
    engine::PointerInput& pointerInput();
    bool hasHost() const { return host_ != nullptr; }
    bool hasAds() const { return ads_ != nullptr; }

private:
    void LoadTables();

    GameWorldDef def_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<hostapp::HostApp> host_;
    std::unique_ptr<adsplugin::AdsPlugin> ads_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::PointerInput> pointerInput_;
    bool networkClockStarted_ = false;
};

}  // namespace app
