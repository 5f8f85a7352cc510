#pragma once
// The game scene in the game's world (real engine, physics, pointer input and host apps),
// loaded from the shipped tables into a fresh data folder, and a finger to play it with.
// The start-up controller stays out, so that its host SDK answers do not decide the
// money-user flag the tests set.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "app/StoreFile.h"
#include "core/GameMain.h"
#include "core/GameManager.h"
#include "economy/DataMgr.h"
#include "economy/PropCtrl.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/Player.h"
#include "gameplay/PropSpawner.h"
#include "gameplay/ScoreCounter.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/hostapp/HostApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/GameScene.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "ui/MainMenu.h"
#include "ui/UnLockCtrl.h"

class GameplayTest : public ::testing::Test {
protected:
    static constexpr int kFinger = 0;
    static constexpr engine::Vector2 kRest{540, 600};

    static app::GameWorldDef PlayWorld(const std::filesystem::path& folder) {
        app::GameWorldDef def;
        def.dataFolder = folder;
        def.host = hostapp::HostConfig{};
        def.loadTables = true;
        def.scenes = app::GameWorldDef::Scenes::PlayOnly;
        def.firstScene = scenes::kGameScene;
        return def;
    }

    GameplayTest() {
        GameMain::IsMoneyUser = false;
        UnLockCtrl::lastUnlockItemID = -1;
        LuckyDrawMenu::sFirstShow = -1;
        LuckyDrawMenu::sDeafultPage = -1;
    }

    // Seeds the random source and loads the game scene with the tables and progress the
    // start-up loads (again, when called again), then steps one frame.
    void LoadGame(uint32_t seed = 1) {
        // A money user's first menu opens the help panel over the road; these tests
        // start from a menu that has been seen.
        if (!engine::Prefs::HasKey(MainMenu::kNewbieShowKey)) engine::Prefs::SetInt(MainMenu::kNewbieShowKey, 0);
        world.LoadFirstScene(seed);
        StepFrames(1);
    }

    void StepFrames(int frames) { testsupport::StepFrames(engine, frames); }
    void StepSeconds(double seconds) { testsupport::StepSeconds(engine, seconds); }

    GameManager& game() { return *GameManager::instance; }
    Player& player() { return *game().player; }
    engine::Vector3 at() { return player().transform().position(); }

    // Road part `index` (1-based) of the current level and its gate.
    PropSpawner& part(int index) {
        return *game().levelGenerator->levelPlatformList.at(static_cast<size_t>(index))->GetComponent<PropSpawner>();
    }
    ScoreCounter& gate(int index) { return *part(index).scoreCounter; }

    // A finger on the touch area: down, a drag of dx pixels in steps, then up.
    void Drag(float dx, int steps = 6) {
        pointer.PointerDown(kFinger, kRest);
        StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            pointer.PointerMove(kFinger, {kRest.x + dx * static_cast<float>(i) / static_cast<float>(steps), kRest.y});
            StepFrames(1);
        }
        pointer.PointerUp(kFinger, {kRest.x + dx, kRest.y});
        StepFrames(1);
    }

    // Steps until `done` holds or `seconds` of game time have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const double until = engine.frameTime() + seconds;
        while (engine.frameTime() < until) {
            if (done()) return true;
            engine.Step();
        }
        return done();
    }

    // The statistic events of one operation code, as the host's statistics SDK got them:
    // the statistics objects (the level, for the level events) in order.
    std::vector<std::string> Statistics(const std::string& operationCode) {
        std::vector<std::string> objects;
        for (const auto& record : host.journal().RecordsOf("upload103Statistics")) {
            if (record.args.size() > 2 && record.args[1] == operationCode) objects.push_back(record.args[2]);
        }
        return objects;
    }

    // A tap on the middle of a shown button.
    void Tap(const std::string& buttonName) {
        engine::GameObject* button = engine.Find(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        const engine::Vector2 middle = button->GetComponent<engine::RectTransform>()->worldRect().center();
        pointer.PointerDown(kFinger, middle);
        StepFrames(1);
        pointer.PointerUp(kFinger, middle);
        StepFrames(1);
    }

    // Plays from the menu or a start line: one drag on the touch area.
    void DriveOn() { Drag(40); }

    // Drives until the vehicle has stopped at gate `index` and the gate has decided.
    bool ReachGate(int index) {
        ScoreCounter& counter = gate(index);
        if (!StepUntil([&] { return counter.isFinish; }, 30)) return false;
        StepSeconds(ScoreCounter::kCheckSeconds + 0.1);
        return true;
    }

    testsupport::TempFolder data;
    app::GameWorld world{PlayWorld(data.path())};
    engine::Engine& engine = world.engine();
    engine::PhysicsWorld& physics = world.physics();
    engine::PointerInput& pointer = world.pointerInput();
    hostapp::HostApp& host = world.host();
};
