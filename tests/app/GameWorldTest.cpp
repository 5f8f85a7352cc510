// The game's world starts its services in its own order, only when asked, and takes them
// down with it.
#include "app/GameWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "tasks/DateTimeManager.h"

namespace {

// The inner block limits the world's life, so the checks after it see what its destructor left in
// the process-wide Current pointers and the device clock.
TEST(GameWorldTest, ServicesStartWhenAskedAndGoWithTheWorld) {
    testsupport::TempFolder data;
    // A year far from the present, so that the last check can tell the set clock from the system
    // clock.
    const engine::DateTime start = engine::DateTime::FromParts(2031, 5, 4, 9, 30);
    {
        app::GameWorldDef def;
        def.dataFolder = data.path();
        // An empty configuration still asks for a host; leaving the field unset, as the next test
        // does, gives a world without one.
        def.host = hostapp::HostConfig{};
        def.ads = true;
        def.deviceClockStart = start;
        def.loadTables = true;
        def.scenes = app::GameWorldDef::Scenes::PlayOnly;
        def.firstScene = scenes::kGameScene;
        def.networkClock = true;
        app::GameWorld world(std::move(def));
        // The store, physics, ads and device clock are ready once the world is constructed. The
        // scene and the network clock wait for Start.
        EXPECT_TRUE(world.engine().hasStore());
        EXPECT_EQ(engine::PhysicsWorld::Of(world.engine()), &world.physics());
        EXPECT_EQ(adsplugin::AdsPlugin::Current(), &world.ads());
        EXPECT_EQ(engine::DeviceClock::Now(), start) << "the clock starts at game time 0";
        EXPECT_EQ(tasks::DateTimeManager::Current(), nullptr) << "nothing but Start starts the network clock";
        EXPECT_EQ(world.engine().activeSceneName(), "");

        world.Start();
        EXPECT_EQ(world.engine().activeSceneName(), scenes::kGameScene);
        // Asserted because the next line dereferences the pointer.
        ASSERT_NE(tasks::DateTimeManager::Current(), nullptr);
        EXPECT_TRUE(tasks::DateTimeManager::Current()->IsTimeFetched()) << "the services are off: the device clock";
    }
    EXPECT_EQ(tasks::DateTimeManager::Current(), nullptr);
    EXPECT_EQ(adsplugin::AdsPlugin::Current(), nullptr);
    EXPECT_NE(engine::DeviceClock::Now().Year(), 2031) << "back on the system clock";
}

TEST(GameWorldTest, AServiceTheDefinitionLeftOutIsAClearError) {
    testsupport::TempFolder data;
    app::GameWorldDef def;
    def.dataFolder = data.path();
    // Physics is on unless it is turned off, as the first test relies on; the host is off unless
    // it is given.
    def.physics = false;
    app::GameWorld world(std::move(def));
    EXPECT_FALSE(world.hasHost());
    // The accessors return references and so cannot report a missing service with null; they
    // throw. PhysicsWorld::Of returns a pointer and gives null for the same engine.
    EXPECT_THROW(world.host(), std::logic_error);
    EXPECT_THROW(world.physics(), std::logic_error);
    EXPECT_EQ(engine::PhysicsWorld::Of(world.engine()), nullptr);
}

}  // namespace
