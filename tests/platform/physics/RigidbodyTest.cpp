/*
 * Runs an engine and its physics world step by step and checks where bodies end up, when they
 * sleep and which collision hooks they cause. Objects are set up first, StepPhysics then advances
 * the simulation, and the results are read from transforms, from the bodies and from the log that
 * the ContactLog components share. Step counts stand for time at 70 fixed steps per second, so 35
 * steps are half a second and 140 are two. A ContactLog has to be attached before the steps whose
 * contacts it should record.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::FixedDriver;
using physicstest::PhysicsTest;

namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, DynamicBoxFallsOntoTheGroundAndRests) {
    Ground();
    GameObject& box = Box("box", {0, 5, 0});
    Log(box);
    Rigidbody& body = *box.GetComponent<Rigidbody>();

    // The box's lower face starts 4.5 above the ground, so it lands after about 0.96 s at sqrt(2 *
    // 9.81 * 4.5) = 9.4 units per second. Two seconds leave it time to settle.
    StepPhysics(140);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f) << "the transform follows the body";
    EXPECT_NEAR(body.velocity().Length(), 0.0f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"box hit ground"})) << "one contact, reported once";
    const Collision& hit = box.GetComponent<physicstest::ContactLog>()->lastCollision;
    EXPECT_NEAR(hit.relativeVelocity.y, 9.4f, 0.3f) << "the ground comes up at the box at the speed of the fall";
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f) << "the ground pushes the box up";
    // The ground has a collider but no Rigidbody, so the collision carries no body for the other
    // side.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);

    StepPhysics(280);
    EXPECT_TRUE(body.IsSleeping()) << "a body at rest goes to sleep";
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, SleepAndWakeBeforeTheBodyIsBuiltDoNothing) {
    Ground();
    GameObject& box = engine.CreateObject("fresh");
    box.transform().SetPosition({0, 3, 0});
    box.SetActive(false);  // an inactive object's body is not built yet
    Rigidbody& body = box.AddComponent<Rigidbody>();
    // Neither call may leave a state behind that the body takes on when it is built. A Sleep that
    // stuck would hold the box at y = 3, and the check below 2 would fail.
    body.Sleep();
    body.WakeUp();
    box.AddComponent<BoxCollider>();
    box.SetActive(true);
    StepPhysics(70);
    EXPECT_LT(box.transform().position().y, 2.0f) << "it falls as any new body";
}

TEST_F(RigidbodyTest, KinematicPusherPushesDynamicBoxesAlong) {
    Ground();
    GameObject& pusher = engine.CreateObject("pusher");
    pusher.tag = "Player";
    pusher.transform().SetPosition({0, 0.75f, 0});
    Rigidbody& pusherBody = pusher.AddComponent<Rigidbody>(RigidbodyDef{.kind = BodyKind::Kinematic});
    pusher.AddComponent<BoxCollider>(BoxColliderDef{.size = {4, 1.5f, 0.5f}});
    constexpr float kSpeed = 4;  // units per second along +z
    // Each step aims one step's travel past the current position, 4 / 70 or about 0.057 units.
    // MovePosition has to be called again in every step to keep the pusher going.
    pusher.AddComponent<FixedDriver>([&] {
        pusherBody.MovePosition(pusherBody.position() +
                                Vector3{0, 0, kSpeed * static_cast<float>(engine.fixedDeltaTime())});
    });
    std::vector<GameObject*> boxes;
    // The boxes stand at x = -1.2, 0 and 1.2 and reach from -1.7 to 1.7, within the pusher's width
    // of -2 to 2. The gaps of 0.2 keep them from touching each other at the start.
    for (int i = 0; i < 3; ++i)
        boxes.push_back(&Box("box" + std::to_string(i), {-1.2f + 1.2f * static_cast<float>(i), 0.5f, 2}));
    Log(*boxes[1]);

    StepPhysics(140);  // two seconds: the pusher travels 8 units
    const float pusherZ = pusher.transform().position().z;
    EXPECT_NEAR(pusherZ, 8.0f, 0.01f) << "the transform follows the kinematic moves";
    EXPECT_EQ(pusher.transform().position().y, 0.75f);
    for (GameObject* box : boxes) {
        const Vector3 at = box->transform().position();
        // In contact the centres are 0.25 + 0.5 = 0.75 apart, so a box between 0 and 2 ahead has
        // been neither passed through nor thrown forward.
        EXPECT_GT(at.z, pusherZ) << box->name << " stays ahead of the pusher";
        EXPECT_LT(at.z, pusherZ + 2.0f) << box->name << " is carried along, not flung away";
    }
    ASSERT_FALSE(log.empty());
    // The pusher's front starts at z = 0.25 and the boxes' near faces at 1.5, so the ground
    // contact comes well before the pusher arrives.
    EXPECT_EQ(log.front(), "box1 hit ground");
    EXPECT_NE(std::find(log.begin(), log.end(), "box1 hit pusher"), log.end());
}

TEST_F(RigidbodyTest, SwitchesBetweenKinematicAndDynamic) {
    GameObject& box = Box("box", {0, 10, 0}, RigidbodyDef{.kind = BodyKind::Kinematic});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    StepPhysics(70);
    EXPECT_EQ(box.transform().position().y, 10.0f) << "a kinematic body stays where it is put";

    body.SetKinematic(false);
    // Set after the switch and before any step, so the new dynamic body must take this spin into
    // its first step.
    body.SetAngularVelocity({0, 2, 0});
    StepPhysics(35);
    const float fallen = box.transform().position().y;
    // Expected is 10 - 1.23 = 8.77; the tolerance covers the small difference between stepwise
    // motion and the exact formula.
    EXPECT_NEAR(fallen, 10.0f - 0.5f * 9.81f * 0.25f, 0.1f) << "half a second of free fall";
    // The spin decays by 0.05 per second, which gives about 1.95 after half a second. The
    // tolerance is tight enough to tell this from an undamped 2.0.
    EXPECT_NEAR(body.angularVelocity().y, 2.0f * std::exp(-0.05f * 0.5f), 0.01f)
        << "the spin set with the switch holds";

    body.SetKinematic(true);
    StepPhysics(35);
    // Compared exactly: the speed gained in the fall must not carry the body on either.
    EXPECT_EQ(box.transform().position().y, fallen) << "kinematic again: gravity no longer moves it";
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, CollidersOnChildrenFormOneBody) {
    Ground();
    GameObject& cart = engine.CreateObject("cart");
    cart.transform().SetPosition({0, 3, 0});
    cart.AddComponent<Rigidbody>(RigidbodyDef{.mass = 2});
    physicstest::ContactLog& cartLog = Log(cart);
    // The cart has no collider of its own. Its shape comes from two spheres 1.5 to either side,
    // which must find the Rigidbody on their parent.
    for (float side : {-1.5f, 1.5f}) {
        GameObject& wheel = engine.CreateObject(side < 0 ? "left" : "right", &cart.transform());
        wheel.transform().SetLocalPosition({side, 0, 0});
        wheel.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.5f});
        EXPECT_EQ(wheel.GetComponent<Collider>()->attachedRigidbody(), cart.GetComponent<Rigidbody>());
    }

    StepPhysics(210);
    const Vector3 at = cart.transform().position();
    EXPECT_NEAR(at.y, 0.5f, 0.02f) << "it rests on its two wheels, one body";
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    EXPECT_NEAR(cart.transform().Find("left")->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(cart.transform().Find("right")->position().y, 0.5f, 0.02f);
    // Both wheels touch the ground, each reported to the body's object, once.
    EXPECT_EQ(log, (std::vector<std::string>{"cart hit ground", "cart hit ground"}));
    EXPECT_EQ(cartLog.lastCollision.rigidbody, nullptr);
}

TEST_F(RigidbodyTest, AddingABodyToAStaticColliderMakesItFallAndRemovingItStopsIt) {
    Ground();
    GameObject& crate = engine.CreateObject("crate");
    crate.transform().SetPosition({0, 6, 0});
    crate.AddComponent<BoxCollider>();
    StepPhysics(35);
    EXPECT_EQ(crate.transform().position().y, 6.0f) << "a collider without a body is static";

    // The collider already exists as a static one here, so adding the body has to take it over.
    // Half a second of fall then brings the crate from 6 to about 4.8.
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    EXPECT_EQ(crate.GetComponent<Collider>()->attachedRigidbody(), &body);
    StepPhysics(35);
    const float falling = crate.transform().position().y;
    EXPECT_LT(falling, 5.0f);

    crate.RemoveComponent(body);
    StepPhysics(35);
    EXPECT_EQ(crate.transform().position().y, falling) << "static again where it was";
    // Only the Rigidbody is gone; the colliders of the ground and the crate both remain in the
    // world.
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(physics.colliderCount(), 2u);
}

TEST_F(RigidbodyTest, ScaleChangesReachTheShape) {
    Ground();
    GameObject& box = Box("box", {0, 0.5f, 0});
    StepPhysics(35);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);

    // At three times the size the half height is 1.5. The centre is still at 0.5, so the grown box
    // starts one unit deep in the ground and has to be pushed out.
    box.transform().SetLocalScale({3, 3, 3});
    StepPhysics(140);
    EXPECT_NEAR(box.transform().position().y, 1.5f, 0.03f) << "the grown box stands on the ground";

    GameObject& ground = *engine.Find("ground");
    // The slab is scaled about its centre at y = -0.5 and now spans -2 to 1, so the box should
    // rest at 1 + 1.5 = 2.5.
    ground.transform().SetLocalScale({1, 3, 1});  // top now at y = 1
    StepPhysics(140);
    EXPECT_NEAR(box.transform().position().y, 2.5f, 0.03f) << "a static collider's scale counts too";
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsTheBody) {
    Ground();
    GameObject& box = Box("box", {0, 0.5f, 0});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    // Four seconds let the box fall asleep, so that the move below also has to wake it.
    StepPhysics(280);
    ASSERT_TRUE(body.IsSleeping());

    box.transform().SetPosition({5, 4, 0});
    // After a single step only x is compared, because gravity has already begun to change y.
    StepPhysics(1);
    EXPECT_NEAR(body.position().x, 5.0f, 1e-5f) << "the body is where the transform was put";
    EXPECT_FALSE(body.IsSleeping());
    StepPhysics(140);
    EXPECT_NEAR(box.transform().position().x, 5.0f, 0.01f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f) << "and falls from there";
}

TEST_F(RigidbodyTest, ASleepingStackKeepsItsContactsAndMovesStartNewOnes) {
    Ground();
    GameObject& lower = Box("lower", {0, 0.5f, 0});
    GameObject& upper = Box("upper", {0, 1.5f, 0});
    Log(lower);
    Log(upper);
    StepPhysics(420);
    ASSERT_TRUE(lower.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_TRUE(upper.GetComponent<Rigidbody>()->IsSleeping());
    const std::vector<std::string> settled = {"lower hit ground", "lower hit upper", "upper hit lower"};
    // Sorted before comparing, since the order in which the two boxes report their contacts is not
    // part of this check.
    auto sorted = [](std::vector<std::string> lines) {
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    EXPECT_EQ(sorted(log), settled);

    log.clear();
    StepPhysics(700);
    upper.GetComponent<Rigidbody>()->WakeUp();
    StepPhysics(35);
    EXPECT_TRUE(log.empty()) << "contacts of a sleeping stack go on, and waking it starts none";

    // Beside the lower box and already at resting height. ContactLog has no hook for the end of a
    // collision, so leaving the lower box adds no line.
    upper.transform().SetPosition({3, 0.5f, 0});
    StepPhysics(35);
    EXPECT_EQ(log, (std::vector<std::string>{"upper hit ground"}));
    log.clear();
    StepPhysics(420);
    // Exactly on top of the lower box again. The upper one no longer reaches the ground, so only
    // the pair's two hooks are due.
    upper.transform().SetPosition({0, 1.5f, 0});
    StepPhysics(35);
    EXPECT_EQ(sorted(log), (std::vector<std::string>{"lower hit upper", "upper hit lower"}))
        << "put back on the sleeping box";
}

TEST_F(RigidbodyTest, FrozenAxesAndForces) {
    GameObject& box =
        Box("box", {0, 0, 0},
            RigidbodyDef{.useGravity = false,
                         .constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    // VelocityChange ignores the mass: x gets 2 units per second, while the 5 along y must be
    // dropped by the frozen axis.
    body.AddForce({2, 5, 0}, ForceMode::VelocityChange);
    body.AddForce({0, 0, 3}, ForceMode::Impulse);  // mass 1
    // One second without gravity, so the distances equal the speeds: 2 along x, and 3 / 1 = 3
    // along z from the impulse.
    StepPhysics(70);
    const Vector3 at = box.transform().position();
    EXPECT_NEAR(at.x, 2.0f, 0.01f);
    EXPECT_EQ(at.y, 0.0f) << "a frozen axis does not move";
    EXPECT_NEAR(at.z, 3.0f, 0.01f);
}

}  // namespace
