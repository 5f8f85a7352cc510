/*
 * Checks that a component becomes reachable through its class once added to an object, and that of
 * two such components the first keeps the registration.
 */
#include <gtest/gtest.h>

#include "foundation/MonoSingletonManager.h"
#include "foundation/Singleton.h"
#include "support/EngineFixture.h"

namespace {

class Manager : public Singleton<Manager> {};
class Writer : public MonoSingletonManager<Writer> {};

class SingletonTest : public testsupport::EngineTest {};

TEST_F(SingletonTest, FirstInstanceStaysRegistered) {
    EXPECT_FALSE(Manager::IsInitialized());
    Manager& first = engine.CreateObject("first").AddComponent<Manager>();
    Manager& second = engine.CreateObject("second").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);
    // The unregistered instance goes first, showing that its teardown leaves the registration
    // alone. Destruction is checked only after a stepped frame.
    engine.Destroy(second.gameObject());
    StepFrames(1);
    EXPECT_EQ(Manager::Instance(), &first) << "destroying the unregistered one changes nothing";
    engine.Destroy(first.gameObject());
    StepFrames(1);
    EXPECT_FALSE(Manager::IsInitialized());
}

TEST_F(SingletonTest, MonoSingletonIsFoundOnDemand) {
    // A lookup that finds nothing yields null, and that miss must not stop the later lookup from
    // finding the component.
    EXPECT_EQ(Writer::GetInstance(), nullptr);
    Writer& writer = engine.CreateObject("writer").AddComponent<Writer>();
    EXPECT_EQ(Writer::GetInstance(), &writer);
}

}  // namespace
