/*
 * Steps an engine frame by frame and checks when scene objects are built, replaced, copied and
 * messaged. The fixture registers two small scenes whose components write their lifecycle calls to
 * one log for the whole file, so a test steps frames and compares that log with the expected
 * order. Templates and clones are checked through the object tree they produce, and host messages
 * by posting from a second thread and then stepping a frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class Named : public Component {
public:
    void Awake() override { g_log.push_back(name() + ".Awake"); }
    void Start() override { g_log.push_back(name() + ".Start"); }
    void OnDestroy() override { g_log.push_back(name() + ".OnDestroy"); }
};

class Pointer : public Component {
public:
    Handle<GameObject> target;
    int value = 0;
    // A copied handle still refers to the original's object, so the clone swaps it here for the
    // counterpart the map gives. A plain field such as value needs no such step.
    void RemapReferences(const CloneMap& map) override { target = map.Map(target); }
};

class SceneTest : public testsupport::EngineTest {
protected:
    // Clearing here keeps lines from an earlier test in the same process out of the comparisons.
    SceneTest() {
        g_log.clear();
        engine.RegisterScene("Game", 0, [](Engine& e) {
            e.CreateObject("first").AddComponent<Named>();
            e.CreateObject("second").AddComponent<Named>();
        });
        engine.RegisterScene("LuckyDrawScene", 1, [](Engine& e) { e.CreateObject("wheel").AddComponent<Named>(); });
    }
};

TEST_F(SceneTest, EveryAwakeOfASceneRunsBeforeAnyStart) {
    ASSERT_TRUE(engine.LoadSceneNow("Game"));
    StepFrames(1);
    // Both objects wake before either starts, and within each phase the order is that of creation.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.Awake", "second.Awake", "first.Start", "second.Start"}));
    EXPECT_EQ(engine.activeSceneName(), "Game");
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

TEST_F(SceneTest, LoadingReplacesObjectsNotMarkedToSurviveAtTheEndOfTheFrame) {
    engine.LoadSceneNow("Game");
    GameObject& keeper = engine.CreateObject("BonanzaSDK");
    keeper.AddComponent<Named>();
    keeper.MarkSurvivesSceneLoad();
    StepFrames(1);
    // Drops the lines of the first frame, so the log below holds just what the scene change
    // causes.
    g_log.clear();

    engine.LoadScene(1);
    EXPECT_NE(engine.Find("first"), nullptr) << "nothing changes before the end of the frame";
    StepFrames(1);
    EXPECT_EQ(engine.Find("first"), nullptr);
    EXPECT_NE(engine.Find("BonanzaSDK"), nullptr);
    EXPECT_NE(engine.Find("wheel"), nullptr);
    // The old objects go before the new scene is built, and wheel has no Start yet because that
    // waits for the next frame. The surviving object adds no line.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.OnDestroy", "second.OnDestroy", "wheel.Awake"}));
    EXPECT_EQ(engine.activeSceneName(), "LuckyDrawScene");
}

TEST_F(SceneTest, TemplatesBuildTreesAndCanBeReadWithoutBuilding) {
    const Template formation("Formation", [](GameObject& root) {
        for (int i = 0; i < 3; ++i) {
            GameObject& point = root.engine().CreateObject("SpawnPoint", &root.transform());
            point.transform().SetLocalPosition({static_cast<float>(i), 0, 0});
        }
    });
    const size_t before = engine.objectCount();
    EXPECT_EQ(formation.Inspect(engine).transform().childCount(), 3);
    EXPECT_EQ(engine.objectCount(), before) << "reading builds nothing in the scene";
    EXPECT_EQ(engine.Find("SpawnPoint"), nullptr);

    GameObject& built = engine.Instantiate(formation, Vector3{0, 0, 50}, Quaternion::Identity());
    EXPECT_EQ(built.name, "Formation(Clone)");
    EXPECT_EQ(built.transform().childCount(), 3);
    // Child 2 was built at local x 2 under a root placed at z 50 without rotation, so its world
    // position is (2, 0, 50).
    EXPECT_FLOAT_EQ(built.transform().GetChild(2).position().z, 50);
    EXPECT_FLOAT_EQ(built.transform().GetChild(2).position().x, 2);
}

TEST_F(SceneTest, ClonePointsReferencesIntoTheClone) {
    GameObject& original = engine.CreateObject("Prop");
    GameObject& part = engine.CreateObject("Part", &original.transform());
    Pointer& pointer = original.AddComponent<Pointer>();
    pointer.target = part;
    pointer.value = 7;
    GameObject& copy = engine.Clone(original, Vector3{5, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(copy.name, "Prop(Clone)");
    Pointer* copied = copy.GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    ASSERT_EQ(copy.transform().childCount(), 1);
    EXPECT_EQ(copied->target.get(), &copy.transform().GetChild(0).gameObject());
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5);
}

class Receiver : public Component {
public:
    std::vector<std::string> received;
    void Awake() override {
        RegisterMessageHandler("OnFetchFinish", [this](const std::string& text) { received.push_back(text); });
    }
};

TEST_F(SceneTest, HostMessagesReachTheNamedObjectInOrderOnTheMainThread) {
    Receiver& receiver = engine.CreateObject("ABTestManager").AddComponent<Receiver>();
    std::vector<std::string> warnings;
    const int listener = Console::Subscribe([&](const LogMessage& message) {
        if (message.type == LogType::Warning) warnings.push_back(message.text);
    });
    std::thread poster([this] {
        engine.PostHostMessage({"ABTestManager", "OnFetchFinish", "1"});
        engine.PostHostMessage({"ABTestManager", "OnFetchFinish", "2"});
        engine.PostHostMessage({"Nobody", "OnFetchFinish", "3"});
        engine.PostHostMessage({"ABTestManager", "NoSuchMethod", "4"});
    });
    poster.join();
    // The messages have been posted by now, since the thread is joined, but delivery waits for a
    // frame.
    EXPECT_TRUE(receiver.received.empty());
    StepFrames(1);
    Console::Unsubscribe(listener);
    EXPECT_EQ(receiver.received, (std::vector<std::string>{"1", "2"}));
    // One warning is for the object that does not exist, the other for the method without a
    // handler.
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
