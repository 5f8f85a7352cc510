// The shipped game of a money user going from the main menu to the lucky-draw scene and
// home again: the objects that outlive a scene load are there once each, before and
// after, and the game scene is whole again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/GameWorld.h"
#include "host/GlobalConfig.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"
#include "platform/hostapp/HostConfig.h"
#include "scenes/LuckyDrawScene.h"
#include "scenes/SceneCatalog.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

// Root objects that outlive a scene load, by name, with how many of each there are.
std::map<std::string, int> Survivors(const engine::Engine& engine) {
    std::map<std::string, int> names;
    // An object turns up once for every component it carries, so objects already counted are
    // remembered here. Without this the tally would count components: a root with three of them
    // would give 3.
    std::vector<const engine::GameObject*> seen;
    for (const engine::Component* component : engine.FindObjectsOfType<engine::Component>()) {
        const engine::GameObject& object = component->gameObject();
        // A child is passed over whatever its own flag says; only roots are tallied.
        if (object.transform().parent() || !object.survivesSceneLoad()) continue;
        if (std::find(seen.begin(), seen.end(), &object) != seen.end()) continue;
        seen.push_back(&object);
        ++names[object.name];
    }
    return names;
}

// Presses and lifts pointer 0 at the centre of the named object's rectangle, with an engine step
// after each so that press and release fall in different frames. The object must carry a
// RectTransform. A missing object fails the test but ends only this helper, so the caller runs on.
void Tap(app::GameWorld& world, const std::string& name) {
    engine::GameObject* object = world.engine().Find(name);
    ASSERT_NE(object, nullptr) << name;
    const engine::Vector2 at = object->GetComponent<engine::RectTransform>()->worldRect().center();
    world.pointerInput().PointerDown(0, at);
    world.engine().Step();
    world.pointerInput().PointerUp(0, at);
    world.engine().Step();
}

void StepSeconds(app::GameWorld& world, double seconds) {
    // Counts sixty steps to a second and drops a part frame, so 0.5 gives 30 steps.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) world.engine().Step();
}

// Back home, a money user whose balance has been read is offered the welcome reward.
void ClaimWelcomeReward(app::GameWorld& world) {
    engine::GameObject* ok = world.engine().Find("First Reward OK Button");
    if (!ok || !ok->activeInHierarchy()) return;
    Tap(world, "First Reward OK Button");
    StepSeconds(world, 1.5);
}

TEST(LuckyDrawRoundTripTest, GameToLuckyDrawAndBackKeepsTheSurvivingObjectsOnce) {
    testsupport::TempFolder folder;
    testsupport::WriteText(folder.path() / GlobalConfig::kSettingsFileName,
                           R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a",
                               "LANESWEEP_BONANZA_KEY": "k", "LANESWEEP_BONANZA_SECRET": "s"})");
    GlobalConfig::LoadSecrets(folder.path());
    app::GameWorldDef def;
    def.dataFolder = folder.path();
    def.host =
        hostapp::HostConfig::Parse(R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0.5}})", "test");
    def.ads = true;
    def.firstScene = scenes::kGameScene;
    app::GameWorld world(def);
    world.Start();
    StepSeconds(world, 2);
    if (world.engine().Find("Help Close Button")) Tap(world, "Help Close Button");
    StepSeconds(world, 1);
    const std::map<std::string, int> before = Survivors(world.engine());
    ASSERT_FALSE(before.empty());
    for (const char* host : {"BonanzaSDK", "CompanySDK", "GameMain", "adctrl"})
        EXPECT_EQ(before.count(host), 1u) << host;
    for (const auto& [name, count] : before) EXPECT_EQ(count, 1) << name;

    Tap(world, "Lucky Draw Button");
    StepSeconds(world, 1);
    ASSERT_EQ(world.engine().activeSceneName(), scenes::kLuckyDrawScene);
    EXPECT_EQ(Survivors(world.engine()), before);

    Tap(world, scenes::kLuckyDrawHomeButtonName);
    StepSeconds(world, 1);
    ASSERT_EQ(world.engine().activeSceneName(), scenes::kGameScene);
    EXPECT_EQ(Survivors(world.engine()), before);
    EXPECT_EQ(world.engine().FindObjectsOfType<LuckyDrawMenu>().size(), 0u);
    ClaimWelcomeReward(world);
    ASSERT_NE(world.engine().Find("Lucky Draw Button"), nullptr) << "the main menu is back";

    // And once more: nothing piles up with repeated visits.
    Tap(world, "Lucky Draw Button");
    StepSeconds(world, 1);
    Tap(world, scenes::kLuckyDrawHomeButtonName);
    StepSeconds(world, 1);
    EXPECT_EQ(Survivors(world.engine()), before);
}

}  // namespace
