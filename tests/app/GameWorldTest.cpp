// The game's world starts its services in its own order, only when asked, and takes them
// down with it.
#include "app/GameWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "tasks/DateTimeManager.h"

namespace {

// The inner scope ends the world's life before the last checks, which look at the process-wide
// pointers and the clock it leaves behind.
TEST(GameWorldTest, ServicesStartWhenAskedAndGoWithTheWorld) {
    testsupport::TempFolder data;
    const engine::DateTime start = engine::DateTime::FromParts(2031, 5, 4, 9, 30);
    {
        app::GameWorldDef def;
        def.dataFolder = data.path();
        def.host = hostapp::HostConfig{};
        def.ads = true;
        def.deviceClockStart = start;
        def.loadTables = true;
        def.scenes = app::GameWorldDef::Scenes::PlayOnly;
        def.firstScene = scenes::kGameScene;
        def.networkClock = true;
        app::GameWorld world(std::move(def));
        // From here to Start the checks show what construction alone provides: the store, physics,
        // adverts and the device clock are there, while no scene is active yet.
        EXPECT_TRUE(world.engine().hasStore());
        EXPECT_EQ(engine::PhysicsWorld::Of(world.engine()), &world.physics());
        EXPECT_EQ(adsplugin::AdsPlugin::Current(), &world.ads());
        // An exact comparison works because no frame has been stepped, so no game time has been
        // added to the start.
        EXPECT_EQ(engine::DeviceClock::Now(), start) << "the clock starts at game time 0";
        EXPECT_EQ(tasks::DateTimeManager::Current(), nullptr) << "nothing but Start starts the network clock";
        EXPECT_EQ(world.engine().activeSceneName(), "");

        world.Start();
        EXPECT_EQ(world.engine().activeSceneName(), scenes::kGameScene);
        // Stops the test here if the manager is missing, because the next line goes through the
        // pointer.
        ASSERT_NE(tasks::DateTimeManager::Current(), nullptr);
        EXPECT_TRUE(tasks::DateTimeManager::Current()->IsTimeFetched()) << "the services are off: the device clock";
    }
    // Current must be null again, or later code in the same process would reach a service that has
    // been destroyed.
    EXPECT_EQ(tasks::DateTimeManager::Current(), nullptr);
    EXPECT_EQ(adsplugin::AdsPlugin::Current(), nullptr);
    EXPECT_NE(engine::DeviceClock::Now().Year(), 2031) << "back on the system clock";
}

// Two worlds live side by side in one process: each keeps its own store and its own
// random source, so what one draws or writes leaves the other as it was.
TEST(GameWorldTest, TwoWorldsInOneProcessKeepTheirOwnStoresAndRandomSources) {
    // Returns a world already started, held by pointer so that the test can choose when each one
    // ends.
    const auto make = [](const std::filesystem::path& folder, uint32_t seed) {
        app::GameWorldDef def;
        def.dataFolder = folder;
        def.seed = seed;
        def.scenes = app::GameWorldDef::Scenes::PlayOnly;
        auto world = std::make_unique<app::GameWorld>(std::move(def));
        world->Start();
        return world;
    };
    constexpr int kDraws = 6;
    // The reference sequence: what seed 7 yields, one draw after each frame, with no other world
    // alive.
    std::vector<int> alone;
    {
        testsupport::TempFolder data;
        auto world = make(data.path(), 7);
        for (int i = 0; i < kDraws; ++i) {
            // Range is static and draws from the current world, so the loop below must keep this
            // same pattern of one step and one draw for the sequences to be comparable.
            world->engine().Step();
            alone.push_back(engine::Random::Range(0, 1'000'000));
        }
    }

    testsupport::TempFolder dataA, dataB;
    auto a = make(dataA.path(), 7);
    auto b = make(dataB.path(), 9);
    std::vector<int> drawnA, drawnB;
    for (int i = 0; i < kDraws; ++i) {
        a->engine().Step();  // a world's frame makes it the current one
        drawnA.push_back(engine::Random::Range(0, 1'000'000));
        // Prefs is static as well, so this write must land in the store of a, which has just
        // stepped. The last value written is 5, which is kDraws - 1.
        engine::Prefs::SetInt("frames", i);
        b->engine().Step();
        drawnB.push_back(engine::Random::Range(0, 1'000'000));
    }
    // With one shared source, the second draw of a would come after one of b's and no longer match
    // alone[1].
    EXPECT_EQ(drawnA, alone) << "the other world's draws take nothing from this one's source";
    EXPECT_NE(drawnB, drawnA);
    EXPECT_EQ(a->engine().store().GetInt("frames", -1), kDraws - 1);
    // The key was written only while a was current, so finding it here would mean that the stores
    // are mixed up.
    EXPECT_FALSE(b->engine().store().HasKey("frames"));

    // The world being destroyed is the current one, as b stepped last. The next step of a has to
    // make a current again.
    b.reset();
    a->engine().Step();
    EXPECT_EQ(&engine::Engine::Current(), &a->engine()) << "the world left goes on alone";
}

TEST(GameWorldTest, AServiceTheDefinitionLeftOutIsAClearError) {
    testsupport::TempFolder data;
    app::GameWorldDef def;
    def.dataFolder = data.path();
    // The host is left out by not setting it, physics by switching it off. Start is not called, as
    // the accessors can be asked right after construction.
    def.physics = false;
    app::GameWorld world(std::move(def));
    EXPECT_FALSE(world.hasHost());
    EXPECT_THROW(world.host(), std::logic_error);
    EXPECT_THROW(world.physics(), std::logic_error);
    // The two ways of asking differ: the world's accessor throws for a missing service, while Of
    // returns null, so a caller of Of has to check the result.
    EXPECT_EQ(engine::PhysicsWorld::Of(world.engine()), nullptr);
}

}  // namespace
