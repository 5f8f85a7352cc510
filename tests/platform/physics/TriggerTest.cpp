/*
 * Checks which objects hear of a trigger overlap, how often and in what order. Overlaps are found
 * during a fixed step, so scenes are built first and StepPhysics then delivers the enters, while
 * disabling, deactivating or destroying one side reports the exit at once, inside that call.
 * ContactLog components write into one shared log, whose line order shows the order of the hooks;
 * TagCounter counts them by tag instead. Several tests clear the log between stages so that each
 * comparison covers one stage alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::ContactLog;
using physicstest::FixedDriver;
using physicstest::PhysicsTest;

namespace {

// Counts trigger enters and exits by the other side's tag, the way game code reacts.
class TagCounter : public Component {
public:
    // A tag seen for the first time starts at zero. Tests compare the whole map, so a hook from an
    // unexpected tag fails them as well as a wrong count.
    void OnTriggerEnter(Collider& other) override { ++entered[other.tag()]; }
    void OnTriggerExit(Collider& other) override { ++exited[other.tag()]; }
    std::map<std::string, int> entered;
    std::map<std::string, int> exited;
};

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, KinematicBodyMovedThroughAStaticTriggerEntersAndExits) {
    GameObject& finish = Zone("finish", {0, 1, 0}, {2, 2, 2});
    finish.tag = "Finish";
    TagCounter& zone = finish.AddComponent<TagCounter>();
    GameObject& player = Box("player", {-5, 1, 0}, RigidbodyDef{.kind = BodyKind::Kinematic});
    player.tag = "Player";
    TagCounter& vehicle = player.AddComponent<TagCounter>();
    Rigidbody& body = *player.GetComponent<Rigidbody>();
    // Moves 0.05 per step, so 220 steps lead from x = -5 to 6. The zone spans -1 to 1 and the box
    // is 0.5 to each side, so they overlap while its centre is between -1.5 and 1.5.
    player.AddComponent<FixedDriver>([&] { body.MovePosition(body.position() + Vector3{0.05f, 0, 0}); });
    float enteredAt = 0;
    Log(finish).onEnter = [&](Collider& other) {
        EXPECT_TRUE(other.CompareTag("Player"));
        enteredAt = other.transform().position().x;
    };

    StepPhysics(220);  // eleven units along x, through the zone
    EXPECT_EQ(zone.entered, (std::map<std::string, int>{{"Player", 1}}));
    EXPECT_EQ(zone.exited, (std::map<std::string, int>{{"Player", 1}}));
    EXPECT_EQ(vehicle.entered, (std::map<std::string, int>{{"Finish", 1}}));
    EXPECT_EQ(vehicle.exited, (std::map<std::string, int>{{"Finish", 1}}));
    // The tolerance is just over one step of 0.05, so an enter reported two steps late would fail.
    EXPECT_NEAR(enteredAt, -1.5f, 0.06f) << "reported in the step the two began to overlap";
    EXPECT_EQ(log, (std::vector<std::string>{"finish enter player", "finish exit player"}));
}

TEST_F(TriggerTest, DynamicBodyFallingIntoATriggerEntersOnce) {
    Ground();
    GameObject& gate = Zone("gate", {0, 1, 0}, {4, 2, 4});
    TagCounter& counter = gate.AddComponent<TagCounter>();
    GameObject& prop = Box("prop", {0, 5, 0});
    prop.tag = "Prop";
    Log(prop);

    // The gate spans y = 0 to 2. The prop enters when its centre passes 2.5 and comes to rest at
    // 0.5, still inside, which is why there is an enter before the hit and no exit.
    StepPhysics(210);
    EXPECT_EQ(counter.entered, (std::map<std::string, int>{{"Prop", 1}}));
    EXPECT_TRUE(counter.exited.empty()) << "it lies inside";
    EXPECT_EQ(log, (std::vector<std::string>{"prop enter gate", "prop hit ground"}));
}

struct MeetingCase {
    const char* name;
    bool zoneOnBody;  // the trigger rides on a kinematic body
    // Empty means a collider without any Rigidbody, which differs from a Rigidbody of kind Static.
    // Both count as static when it is decided whether a pair reports.
    std::optional<BodyKind> other;
    bool otherIsTrigger;
    bool reports;
};

class TriggerMeetingTest : public PhysicsTest, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(TriggerMeetingTest, ReportsWhenABodyIsInvolved) {
    const MeetingCase& c = GetParam();
    GameObject& zone = Zone("zone", {0, 3, 0}, {2, 2, 2});
    // The body is added after the trigger collider, so the existing collider has to join it.
    if (c.zoneOnBody) zone.AddComponent<Rigidbody>(RigidbodyDef{.kind = BodyKind::Kinematic});
    Log(zone);
    GameObject& other = engine.CreateObject("other");
    other.transform().SetPosition({0.5f, 3, 0});
    // Without gravity a dynamic body stays where it was put, half a unit from the zone's centre,
    // and overlaps it from the first step.
    if (c.other) other.AddComponent<Rigidbody>(RigidbodyDef{.kind = *c.other, .useGravity = false});
    other.AddComponent<SphereCollider>(SphereColliderDef{.isTrigger = c.otherIsTrigger});

    EXPECT_TRUE(log.empty()) << "nothing before a step";
    StepPhysics(1);
    // Only the zone carries a log, so one line is expected even where both sides are triggers.
    const std::vector<std::string> expected{"zone enter other"};
    EXPECT_EQ(log, c.reports ? expected : std::vector<std::string>{}) << c.name;
}

// The table states the rule: a pair reports when at least one side rides on a kinematic or dynamic
// body. Two static sides stay silent, whether or not the other is a trigger.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerMeetingTest,
    ::testing::Values(MeetingCase{"static trigger, static collider", false, std::nullopt, false, false},
                      MeetingCase{"static trigger, static trigger", false, std::nullopt, true, false},
                      MeetingCase{"static trigger, kinematic body", false, BodyKind::Kinematic, false, true},
                      MeetingCase{"static trigger, dynamic body", false, BodyKind::Dynamic, false, true},
                      MeetingCase{"static trigger, static body", false, BodyKind::Static, false, false},
                      MeetingCase{"static trigger, kinematic trigger", false, BodyKind::Kinematic, true, true},
                      MeetingCase{"kinematic trigger, static collider", true, std::nullopt, false, true},
                      MeetingCase{"kinematic trigger, kinematic body", true, BodyKind::Kinematic, false, true},
                      MeetingCase{"kinematic trigger, dynamic body", true, BodyKind::Dynamic, false, true}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "static trigger, dynamic body" becomes "statictriggerdynamicbody".
        std::erase_if(name, [](char ch) { return ch == ' ' || ch == ','; });
        return name;
    });

TEST_F(TriggerTest, ExitFiresAtOnceForTheRemainingSideWhenTheOtherLeaves) {
    GameObject& zone = Zone("zone", {0, 1, 0}, {2, 2, 2});
    Log(zone);
    GameObject& box = Box("box", {0, 1, 0}, RigidbodyDef{.kind = BodyKind::Kinematic});
    Log(box);
    StepPhysics(1);
    ASSERT_EQ(log, (std::vector<std::string>{"zone enter box", "box enter zone"}));
    log.clear();

    box.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit box"})) << "inside SetActive; the leaving side hears nothing";
    StepPhysics(2);
    box.SetActive(true);
    EXPECT_EQ(log.size(), 1u) << "rejoining waits for a step";
    StepPhysics(1);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit box", "zone enter box", "box enter zone"}));
    log.clear();

    // Disabling only the collider must have the same effect as deactivating its whole object.
    box.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit box"}));
    box.GetComponent<Collider>()->SetEnabled(true);
    // Restores the overlap for the next stage; without this step there would be no pair left to
    // exit from.
    StepPhysics(1);
    log.clear();

    zone.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"box exit zone"})) << "the trigger side can leave too";
    zone.SetActive(true);
    StepPhysics(1);
    log.clear();

    engine.Destroy(box);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit box"})) << "at the Destroy call";
    // The object itself goes at the end of a frame. These steps show that its removal does not
    // report the exit a second time.
    StepPhysics(3);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(engine.FindIncludingInactive("box"), nullptr);
}

TEST_F(TriggerTest, DestroyingInsideContactHooksIsSafe) {
    Ground();
    GameObject& pit = Zone("pit", {0, 1, 0}, {20, 2, 4});
    // Handles read as null once their object is gone, so they can be checked after the boxes are
    // destroyed, which plain references could not.
    std::vector<Handle<GameObject>> boxes;
    for (int i = 0; i < 5; ++i) {
        // The boxes stand 3 apart from x = -6 to 6, all with their lower faces at 2.1, just above
        // the pit's top at 2. Equal heights make the five enter in the same step, which the
        // expected order relies on.
        GameObject& box = Box("box" + std::to_string(i), {-6.0f + 3.0f * static_cast<float>(i), 2.6f, 0});
        Log(box);
        boxes.emplace_back(box);
    }
    // The pit swallows what enters it; the last box also destroys itself when it hits the ground.
    Log(pit).onEnter = [&](Collider& other) {
        if (other.gameObject().name != "box4") engine.Destroy(other.gameObject());
    };
    // ContactLog writes its line before it calls onHit, so "box4 hit ground" comes before the exit
    // that this Destroy causes.
    boxes[4]->GetComponent<ContactLog>()->onHit = [&](const Collision&) { engine.Destroy(*boxes[4].get()); };

    StepPhysics(140);
    for (auto& box : boxes) EXPECT_EQ(box.get(), nullptr) << "destroyed at the end of the frame";
    // All five fall in together. A swallowed box gets no hooks of its own, and the exits
    // of the destroyed boxes come after the hooks that were due in that step.
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) expected.push_back("pit enter box" + std::to_string(i));
    expected.push_back("box4 enter pit");
    for (int i = 0; i < 4; ++i) expected.push_back("pit exit box" + std::to_string(i));
    expected.push_back("box4 hit ground");
    expected.push_back("pit exit box4");
    EXPECT_EQ(log, expected);
    // Only the ground and the pit are left.
    EXPECT_EQ(engine.objectCount(), 2u);
}

TEST_F(TriggerTest, TriggerOnAChildReportsToItsObjectAndToTheBodysObject) {
    GameObject& rig = engine.CreateObject("rig");
    Rigidbody& body = rig.AddComponent<Rigidbody>(RigidbodyDef{.kind = BodyKind::Kinematic});
    Log(rig);
    GameObject& sensor = engine.CreateObject("sensor", &rig.transform());
    sensor.transform().SetLocalPosition({0, 0, 2});
    sensor.AddComponent<BoxCollider>(BoxColliderDef{.isTrigger = true});
    Log(sensor);
    GameObject& tunnel = Zone("tunnel", {0, 0, 2}, {2, 2, 2});
    tunnel.tag = "Tunnel";
    Log(tunnel);

    // Two triggers: the older one's side is told first.
    StepPhysics(1);
    // The sensor's own object hears first, then the object with the body. The tunnel is told once
    // and sees the sensor, the object that holds the collider, not the rig.
    EXPECT_EQ(log, (std::vector<std::string>{"sensor enter tunnel", "rig enter tunnel", "tunnel enter sensor"}));
    log.clear();
    // The sensor sits 2 ahead of the rig and lands at z = 12, far outside the tunnel's span of 1
    // to 3.
    body.MovePosition({0, 0, 10});
    StepPhysics(1);
    EXPECT_EQ(log, (std::vector<std::string>{"sensor exit tunnel", "rig exit tunnel", "tunnel exit sensor"}));
    EXPECT_EQ(sensor.transform().position().z, 12.0f) << "the child follows the body";
}

TEST_F(TriggerTest, ExitsComeBeforeEntersInAStep) {
    GameObject& first = Zone("first", {0, 0, 0}, {2, 2, 2});
    GameObject& second = Zone("second", {10, 0, 0}, {2, 2, 2});
    Log(first);
    Log(second);
    GameObject& box = Box("box", {0, 0, 0}, RigidbodyDef{.kind = BodyKind::Kinematic});
    StepPhysics(1);
    log.clear();

    // One step carries the box from the first zone into the second, so the exit and the enter fall
    // due together and their order can be seen.
    box.GetComponent<Rigidbody>()->MovePosition({10, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first exit box", "second enter box"}));
}

TEST_F(TriggerTest, SwitchingKindInsideATriggerKeepsTheOverlap) {
    GameObject& zone = Zone("zone", {0, 0, 0}, {4, 4, 4});
    Log(zone);
    GameObject& box = Box("box", {0, 0, 0}, RigidbodyDef{.kind = BodyKind::Kinematic, .useGravity = false});
    StepPhysics(1);
    // Gravity is off, so the box stays in the zone while dynamic. An exit could then only come
    // from the switch itself.
    box.GetComponent<Rigidbody>()->SetKinematic(false);
    StepPhysics(10);
    box.GetComponent<Rigidbody>()->SetKinematic(true);
    box.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    StepPhysics(10);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter box"})) << "no exit and enter again for a rebuilt body";
}

}  // namespace
