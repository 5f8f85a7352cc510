/*
 * Builds the engine and the services a definition asks for, loads the tables and the first scene
 * once Start is called, and takes it all down in the destructor. Services left out of the
 * definition stay null, and the accessors turn such a null into an exception. The services are
 * built on the engine, so it is made first and released last. The definition is kept for the
 * world's whole life, because Start, a later LoadFirstScene and the destructor read it again.
 */
#include "app/GameWorld.h"

#include <stdexcept>

#include "app/StoreFile.h"
#include "core/GameManager.h"
#include "economy/DataMgr.h"
#include "economy/JsonDataMgr.h"
#include "economy/PropCtrl.h"
#include "economy/TableSet.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Random.h"
#include "platform/hostapp/HostApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/DebugPanels.h"
#include "scenes/SceneCatalog.h"
#include "tasks/DateTimeManager.h"

namespace app {

namespace {
// Throws std::logic_error with `what` in its message when the pointer is null, so asking for a
// service the definition left out never dereferences null.
template <typename T>
T& Required(const std::unique_ptr<T>& service, const char* what) {
    if (!service) throw std::logic_error(std::string("this game world has no ") + what);
    return *service;
}
}  // namespace

GameWorld::GameWorld(GameWorldDef def) : def_(std::move(def)) {
    engine::Application::SetPersistentDataPath(def_.dataFolder);
    engine::Application::SetHeadless(def_.headless);
    engine_ = std::make_unique<engine::Engine>();
    engine_->SetTargetFrameRate(GameManager::kTargetFrameRate);
    engine_->SetFixedDeltaTime(GameManager::kFixedStepSeconds);
    engine_->SetStore(std::make_unique<engine::KeyValueStore>(StoreFileIn(def_.dataFolder)));
    if (def_.onStoreOpen) def_.onStoreOpen(*engine_);
    if (def_.host) {
        hostapp::HostAppDef hostDef;
        hostDef.config = *def_.host;
        hostDef.dataFolder = def_.dataFolder;
        host_ = std::make_unique<hostapp::HostApp>(*engine_, std::move(hostDef));
    }
    if (def_.ads) {
        // The plug-in takes its configuration and folder from the host apps, so a definition with
        // `ads` but no `host` ends the constructor here with an exception.
        const hostapp::HostApp& hostApp = Required(host_, "host apps for the advert plug-in");
        ads_ = std::make_unique<adsplugin::AdsPlugin>(*engine_,
                                                      adsplugin::AdsPluginDef{.config = hostApp.config().ads,
                                                                              .folder = hostApp.folder(),
                                                                              .seed = def_.seed,
                                                                              .interactive = def_.adsInteractive});
    }
    if (def_.deviceClockStart) {
        // The capture refers to the engine itself, so this callback is usable only until engine_
        // is reset.
        engine::DeviceClock::StartAt(*def_.deviceClockStart, [&game = *engine_] { return game.frameTime(); });
    }
    if (def_.physics) physics_ = std::make_unique<engine::PhysicsWorld>(*engine_);
    if (def_.pointerInput) pointerInput_ = std::make_unique<engine::PointerInput>(*engine_);
    switch (def_.scenes) {
        case GameWorldDef::Scenes::Shipped:
            scenes::RegisterScenes(*engine_);
            break;
        case GameWorldDef::Scenes::PlayOnly:
            scenes::RegisterPlayScenes(*engine_);
            break;
    }
}

GameWorld::~GameWorld() {
    if (networkClockStarted_) tasks::DateTimeManager::Stop();
    pointerInput_.reset();
    physics_.reset();
    ads_.reset();
    // The grant queue lives in the store: its last state is committed and synced while the
    // host apps still run; what they have not answered stays pending for the next start.
    if (engine_) engine_->store().CommitDurable();
    host_.reset();
    // The device clock must not read the game time of an engine that is gone.
    if (def_.deviceClockStart) engine::DeviceClock::UseSystemClock();
    engine_.reset();
}

void GameWorld::Start() {
    LoadFirstScene(def_.seed);
    // The flag keeps a second Start from starting the clock again, and tells the destructor
    // whether there is one to stop.
    if (def_.networkClock && !networkClockStarted_) {
        // The progress stores trust the time once a time service has answered (with the
        // services off, the device clock is used at once).
        tasks::DateTimeManager::Start();
        networkClockStarted_ = true;
    }
}

// Seeding comes first, so random draws made while the tables and the scene load already follow the
// seed.
void GameWorld::LoadFirstScene(uint32_t seed) {
    engine::Random::InitState(seed);
    if (def_.tables) {
        DataMgr::Init(*def_.tables);
        JsonDataMgr::Init(*def_.tables);
    }
    if (def_.loadTables) LoadTables();
    // Without a first scene the debug panel is not built either, even if one is named.
    if (def_.firstScene.empty()) return;
    engine_->LoadSceneNow(def_.firstScene);
    if (!def_.debugPanel.empty()) scenes::BuildDebugPanel(*engine_, def_.debugPanel);
}

void GameWorld::LoadTables() {
    // The level list is static and outlives a scene load, so it is read only while empty: tables
    // handed over through the definition, or loaded earlier, are kept. PropCtrl's data is set up
    // again on every call.
    if (DataMgr::s_LevelDataList.empty()) DataMgr::Init();
    PropCtrl::InitData();
}

hostapp::HostApp& GameWorld::host() { return Required(host_, "host apps"); }
adsplugin::AdsPlugin& GameWorld::ads() { return Required(ads_, "advert plug-in"); }
engine::PhysicsWorld& GameWorld::physics() { return Required(physics_, "physics"); }
engine::PointerInput& GameWorld::pointerInput() { return Required(pointerInput_, "pointer input"); }

}  // namespace app
