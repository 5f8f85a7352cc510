/*
 * Runs the same physics scene in two separate engines and demands identical results down to the
 * last bit. A scene builds its world in its constructor, in a fixed order, and can report its
 * poses as raw bits. The test steps both scenes in turn, compares poses at intervals and the
 * contact logs at the end. Anything shared between the engines, or any dependence on addresses or
 * time, could make them drift apart.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::FixedDriver;

namespace {

// A busy little world: a pile of boxes, balls and capsules, a two-part body, a kinematic
// pusher, a trigger that turns what enters it kinematic and one that destroys.
class Scene {
public:
    Scene() {
        // Frame rate and fixed step match, so one engine step makes one physics step; the test
        // counts on 500 for 500.
        engine.SetTargetFrameRate(70);
        engine.SetFixedDeltaTime(1.0 / 70.0);
        GameObject& ground = engine.CreateObject("ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(BoxColliderDef{.size = {30, 1, 30}});
        for (int i = 0; i < 24; ++i) {
            GameObject& prop = engine.CreateObject("prop" + std::to_string(i));
            // Rows of five, stacked by integer division: prop 7 is in column 2 of row 1, at x
            // -0.3, y 1.55 and z 3.1.
            prop.transform().SetPosition({-2.5f + 1.1f * static_cast<float>(i % 5),
                                          0.5f + 1.05f * static_cast<float>(i / 5),
                                          3.0f + 0.1f * static_cast<float>(i % 3)});
            prop.transform().SetEulerAngles({0, 7.0f * static_cast<float>(i), 0});
            prop.AddComponent<Rigidbody>(RigidbodyDef{.mass = 1 + 0.1f * static_cast<float>(i)});
            if (i % 3 == 0) prop.AddComponent<BoxCollider>();
            if (i % 3 == 1) prop.AddComponent<SphereCollider>();
            if (i % 3 == 2)
                prop.AddComponent<CapsuleCollider>(
                    CapsuleColliderDef{.radius = 0.4f, .height = 1.2f, .direction = CapsuleDirection::Z});
            objects.emplace_back(prop);
        }
        GameObject& cart = engine.CreateObject("cart");
        cart.transform().SetPosition({4, 2, 4});
        cart.AddComponent<Rigidbody>();
        // The parts carry colliders but no body of their own; the body is on the cart. They tilt
        // by 16 degrees in opposite directions.
        for (float side : {-0.8f, 0.8f}) {
            GameObject& part = engine.CreateObject("part", &cart.transform());
            part.transform().SetLocalPosition({side, 0, 0});
            part.transform().SetLocalEulerAngles({0, 0, 20 * side});
            part.AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 0.5f, 1}});
        }
        objects.emplace_back(cart);

        GameObject& pusher = engine.CreateObject("pusher");
        pusher.transform().SetPosition({0, 0.75f, -3});
        Rigidbody& body = pusher.AddComponent<Rigidbody>(RigidbodyDef{.kind = BodyKind::Kinematic});
        pusher.AddComponent<BoxCollider>(BoxColliderDef{.size = {6, 1.5f, 0.5f}});
        // Moves 0.06 along z per call, so 500 calls cover 30 units, from -3 past the triggers at 9
        // and 12.
        pusher.AddComponent<FixedDriver>([&body] { body.MovePosition(body.position() + Vector3{0.002f, 0, 0.06f}); });
        objects.emplace_back(pusher);

        GameObject& freezer = engine.CreateObject("freezer");
        freezer.transform().SetPosition({0, 1, 9});
        freezer.AddComponent<BoxCollider>(BoxColliderDef{.size = {3, 2, 1}, .isTrigger = true});
        freezer.AddComponent<physicstest::ContactLog>(log).onEnter = [](Collider& other) {
            // A collider may have no body, hence the null check. The pusher is left out so that it
            // doesn't count as something to freeze.
            if (Rigidbody* body = other.attachedRigidbody(); body && other.gameObject().name != "pusher")
                body->SetKinematic(true);
        };
        GameObject& pit = engine.CreateObject("pit");
        pit.transform().SetPosition({3, 1, 12});
        pit.AddComponent<BoxCollider>(BoxColliderDef{.size = {3, 2, 4}, .isTrigger = true});
        // Destroys the object that holds the collider, which for the cart is the part that entered
        // and not the cart. The captured pointer requires the scene to stay at its address.
        pit.AddComponent<physicstest::ContactLog>(log).onEnter = [this](Collider& other) {
            if (other.gameObject().name != "pusher") engine.Destroy(other.gameObject());
        };
    }

    // Every pose as bit patterns; a destroyed object reads as all ones.
    std::vector<uint32_t> Poses() const {
        std::vector<uint32_t> bits;
        for (const auto& handle : objects) {
            const GameObject* object = handle.get();
            if (!object) {
                // Seven words, as many as a live object's three position and four rotation values,
                // keep later objects at the same places in the list.
                bits.insert(bits.end(), 7, ~0u);
                continue;
            }
            const Vector3 p = object->transform().position();
            const Quaternion r = object->transform().rotation();
            // Bits are stricter than float comparison: 0 and -0 differ, and a NaN equals an
            // identical NaN.
            for (float value : {p.x, p.y, p.z, r.x, r.y, r.z, r.w}) bits.push_back(std::bit_cast<uint32_t>(value));
        }
        return bits;
    }

    // Declared before the physics world, which is built on it, and so destroyed after it.
    Engine engine;
    PhysicsWorld physics{engine};
    std::vector<Handle<GameObject>> objects;
    std::vector<std::string> log;
};

TEST(DeterminismTest, TwoEnginesGivenTheSameInputsAgreeBitForBit) {
    auto first = std::make_unique<Scene>();
    auto second = std::make_unique<Scene>();
    const std::vector<uint32_t> start = first->Poses();
    for (int step = 0; step < 500; ++step) {
        first->engine.Step();
        second->engine.Step();
        // True after steps 50, 100 and so on up to 500, which narrows down where a difference
        // began.
        if (step % 50 == 49) {
            ASSERT_EQ(first->Poses(), second->Poses()) << "after step " << step + 1;
        }
    }
    EXPECT_EQ(first->engine.fixedStepCount(), 500u);
    EXPECT_EQ(first->log, second->log);
    // Two scenes in which nothing happened would agree as well, so movement and trigger contacts
    // are required too.
    EXPECT_NE(first->Poses(), start) << "things moved";
    EXPECT_FALSE(first->log.empty()) << "the triggers took part";
}

}  // namespace
