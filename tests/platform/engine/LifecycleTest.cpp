/*
 * Steps an engine frame by frame to pin down when component hooks run and how destruction,
 * activation, lookup, cloning and parenting behave. Recorder components append their one-time
 * hooks to the shared g_log and count the per-frame ones in their own fields, so tests compare the
 * log with an exact order and the counters with exact numbers. An object's components are freed
 * with it at the end of the frame, so tests that destroy one count through callbacks into local
 * variables. The last test uses no fixture, because it needs a moment without any engine.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Global so that entries outlive the recorder that wrote them: OnDestroy is checked after its
// component is freed.
std::vector<std::string> g_log;

// The per-frame hooks are left out of the log, so g_log.back() still names the latest one-time
// hook after any number of frames.
class Recorder : public Component {
public:
    explicit Recorder(std::string label = "") : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        // The counter rises before the callback runs, so a callback sees updates == 1 in its first
        // frame. Calling an empty std::function would throw, hence the test.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        ++lateUpdates;
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onLateUpdate;

private:
    void Note(const std::string& hook) { g_log.push_back(label_.empty() ? hook : label_ + "." + hook); }
    std::string label_;
};

class LifecycleTest : public testsupport::EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees entries of an earlier one.
    LifecycleTest() { g_log.clear(); }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    GameObject& object = engine.CreateObject("box");
    Recorder& recorder = object.AddComponent<Recorder>();
    // Both hooks run inside AddComponent; Start waits for the first frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Awake", "OnEnable"}));

    StepFrames(1);
    EXPECT_EQ(g_log.back(), "Start");
    EXPECT_EQ(recorder.updates, 1);
    EXPECT_EQ(recorder.lateUpdates, 1);
    EXPECT_EQ(recorder.fixedUpdates, 1);  // 1/60 s holds one whole 1/70 s step

    int laterUpdates = 0;  // counted outside: the recorder is freed with its object
    recorder.onUpdate = [&laterUpdates](Recorder&) { ++laterUpdates; };
    engine.Destroy(object);
    EXPECT_EQ(g_log.back(), "Start");  // hooks wait for the end of the frame
    // Made after Destroy, yet it must still turn null once the object is freed.
    Handle<GameObject> handle(object);
    StepFrames(1);
    EXPECT_EQ(laterUpdates, 0) << "a destroyed object gets no further updates";
    EXPECT_EQ(g_log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(LifecycleTest, FixedStepsAreCountedInWholeSteps) {
    GameObject& object = engine.CreateObject("box");
    Recorder& recorder = object.AddComponent<Recorder>();
    StepFrames(60);
    EXPECT_EQ(engine.fixedStepCount(), 70u);
    EXPECT_EQ(recorder.fixedUpdates, 70);
    // 59 more seconds bring the total to 60 s, or 4200 steps. Rounding errors that added up over
    // 3600 frames could cost or add a step, which the exact count would reveal.
    StepFrames(60 * 59);
    EXPECT_EQ(engine.fixedStepCount(), 70u * 60u);
    EXPECT_NEAR(engine.frameTime(), 60.0, 1e-9);
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    GameObject& spawner = engine.CreateObject("spawner");
    Recorder* spawned = nullptr;
    spawner.AddComponent<Recorder>("spawner").onUpdate = [&](Recorder& self) {
        // The condition holds in the spawner's first frame only, so one child is made.
        if (self.updates == 1) spawned = &engine.CreateObject("child").AddComponent<Recorder>("child");
    };
    StepFrames(1);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->updates, 0);
    // Awake and OnEnable run at once, even in the middle of another object's Update; Start and
    // Update wait for the next frame.
    EXPECT_EQ(g_log.back(), "child.OnEnable");
    StepFrames(1);
    EXPECT_EQ(spawned->updates, 1);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "child.Start"), g_log.end());
}

TEST_F(LifecycleTest, DestroyDuringIterationStopsLaterUpdatesAtOnce) {
    GameObject& victim = engine.CreateObject("victim");
    GameObject& killer = engine.CreateObject("killer");
    killer.transform().SetParent(nullptr);
    Recorder& victimRecorder = victim.AddComponent<Recorder>();
    int victimUpdates = 0, victimLateUpdates = 0;  // the recorder is freed with its object
    // The victim was created first and updates before the killer marks it in the same frame. It
    // therefore gets one Update but no LateUpdate.
    victimRecorder.onUpdate = [&victimUpdates](Recorder&) { ++victimUpdates; };
    victimRecorder.onLateUpdate = [&victimLateUpdates](Recorder&) { ++victimLateUpdates; };
    // The victim updates first; destroy it from the second object's LateUpdate chain.
    killer.AddComponent<Recorder>().onUpdate = [&](Recorder&) { engine.Destroy(victim); };
    StepFrames(1);
    EXPECT_EQ(victimUpdates, 1);
    EXPECT_EQ(victimLateUpdates, 0) << "marked objects skip the rest of the frame";
    EXPECT_EQ(engine.Find("victim"), nullptr);
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndHandlesGoNull) {
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>("child");
    Handle<GameObject> childHandle(child);
    engine.Destroy(parent);
    // valid() turns false as soon as the object is marked, while get() still returns the pointer
    // until the frame ends. The mark on the parent has to reach the child for this.
    EXPECT_FALSE(childHandle.valid()) << "marked at once";
    EXPECT_NE(childHandle.get(), nullptr) << "memory lives until the end of the frame";
    StepFrames(1);
    EXPECT_EQ(childHandle.get(), nullptr);
    EXPECT_EQ(g_log.back(), "child.OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject& object = engine.CreateObject("sleeper");
    // Deactivated before the component is added, so even Awake is held back until the first
    // activation.
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>();
    StepFrames(2);
    EXPECT_TRUE(g_log.empty());
    object.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Awake", "OnEnable"}));
    StepFrames(1);
    EXPECT_EQ(recorder.updates, 1);
    object.SetActive(false);
    EXPECT_EQ(g_log.back(), "OnDisable");
    StepFrames(1);
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, ComponentEnabledFlagIsSeparateFromActiveFlag) {
    GameObject& parent = engine.CreateObject("parent");
    GameObject& object = engine.CreateObject("object", &parent.transform());
    Recorder& recorder = object.AddComponent<Recorder>();
    // Switches off the component alone; its object stays active.
    recorder.SetEnabled(false);
    EXPECT_EQ(g_log.back(), "OnDisable");
    StepFrames(1);
    EXPECT_EQ(recorder.updates, 0);
    parent.SetActive(false);
    EXPECT_TRUE(object.activeSelf());
    EXPECT_FALSE(object.activeInHierarchy());
    // OnEnable needs both the component's own flag and an active chain of parents. Here the flag
    // is set first, so the hook must come when the parent returns.
    recorder.SetEnabled(true);
    EXPECT_EQ(g_log.back(), "OnDisable") << "no OnEnable while the parent is inactive";
    parent.SetActive(true);
    EXPECT_EQ(g_log.back(), "OnEnable");
    StepFrames(1);
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, RemovingAComponentTakesEffectAtOnce) {
    GameObject& object = engine.CreateObject("object");
    Recorder& recorder = object.AddComponent<Recorder>();
    // Unlike Engine::Destroy, this runs OnDestroy within the call, and the lookup fails before any
    // frame has passed.
    object.RemoveComponent(recorder);
    EXPECT_EQ(g_log.back(), "OnDestroy");
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    StepFrames(1);
    EXPECT_TRUE(object.components().empty());
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnly) {
    GameObject& object = engine.CreateObject("menu");
    EXPECT_EQ(engine.Find("menu"), &object);
    object.SetActive(false);
    EXPECT_EQ(engine.Find("menu"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("menu"), &object);
}

// Per-frame hooks declared in every way a class may declare them.
class Counts : public Component {
public:
    std::string Seen() const {
        return std::to_string(fixed) + "/" + std::to_string(updates) + "/" + std::to_string(late);
    }
    int fixed = 0, updates = 0, late = 0;
};
class UpdateOnly : public Counts {
public:
    void Update() override { ++updates; }
};
// Overrides nothing itself, so its Update must be found through the base class.
class InheritsUpdate : public UpdateOnly {};
class AddsLateUpdate : public UpdateOnly {
public:
    void LateUpdate() override { ++late; }
};
// Access rules apply to the name used in a call, so a virtual call through Component still reaches
// private overrides.
class PrivateHooks : public Counts {
private:
    void FixedUpdate() override { ++fixed; }
    void LateUpdate() override { ++late; }
};
class ProtectedHook : public Counts {
protected:
    void Update() override { ++updates; }
};

TEST_F(LifecycleTest, FrameHooksReachEveryOverrideAndOnlyThose) {
    GameObject& object = engine.CreateObject("hooks");
    const std::vector<std::pair<Counts*, std::string>> cases = {
        {&object.AddComponent<Counts>(), "0/0/0"},         {&object.AddComponent<UpdateOnly>(), "0/2/0"},
        {&object.AddComponent<InheritsUpdate>(), "0/2/0"}, {&object.AddComponent<AddsLateUpdate>(), "0/2/2"},
        {&object.AddComponent<PrivateHooks>(), "2/0/2"},   {&object.AddComponent<ProtectedHook>(), "0/2/0"},
    };
    // Cloned before any frame runs, so both objects count from zero and must end with equal
    // numbers.
    GameObject& copy = engine.Clone(object);
    StepFrames(2);  // 2/60 s: two fixed steps of 1/70 s
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].first->Seen(), cases[i].second) << "component " << i;
        // The index fits only if cloning keeps the order of the components.
        const auto* cloned = dynamic_cast<const Counts*>(copy.components()[i].get());
        ASSERT_NE(cloned, nullptr);
        EXPECT_EQ(cloned->Seen(), cases[i].second) << "clone of component " << i;
    }
}

TEST_F(LifecycleTest, WorldPositionFollowsTheParent) {
    GameObject& parent = engine.CreateObject("parent");
    GameObject& child = engine.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    parent.transform().SetPosition({0, 0, 10});
    parent.transform().SetEulerAngles({0, 90, 0});
    // A turn of 90 degrees about y carries the child's local +x to world -z, so its z is 10 - 1 =
    // 9.
    const Vector3 world = child.transform().position();
    EXPECT_NEAR(world.x, 0, 1e-5);
    EXPECT_NEAR(world.z, 9, 1e-5);
    // The reverse direction: the world origin lies 10 units along -z from the parent, which is
    // local x = 10.
    child.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().localPosition().x, 10, 1e-5);
    EXPECT_NEAR(child.transform().localPosition().z, 0, 1e-5);
    const Vector3 euler = Quaternion::Euler({10, 20, 30}).EulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-3);
    EXPECT_NEAR(euler.y, 20, 1e-3);
    EXPECT_NEAR(euler.z, 30, 1e-3);
}

}  // namespace

// Reaching the engine or its store too early names the mistake instead of crashing.
TEST(EngineAccessTest, TheEngineOrItsStoreReachedTooEarlyNamesTheMistake) {
    // Requires that no earlier test has left an engine alive.
    ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
    EXPECT_THROW(
        {
            try {
                Engine::Current();
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "Engine::Current() was called while no engine exists");
                // Rethrown so that EXPECT_THROW can check the type after the text was compared
                // here.
                throw;
            }
        },
        std::logic_error);
    Engine engine;
    EXPECT_EQ(&Engine::Current(), &engine);
    EXPECT_FALSE(engine.hasStore());
    // An engine may exist without a store, and asking for one then throws just as asking for a
    // missing engine does.
    EXPECT_THROW(engine.store(), std::logic_error);
}
