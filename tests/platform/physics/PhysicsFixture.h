#pragma once
// Common set-up for the physics tests: an engine with the game's frame rate and step,
// its physics world, a ground to stand on, and a component that writes down contacts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physicstest {

using namespace engine;

// Writes "<own object> <hook> <other object>" for every contact hook it gets.
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& sink) : sink_(&sink) {}
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other.gameObject().name); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("hit", collision.gameObject().name);
        lastCollision = collision;
        if (onHit) onHit(collision);
    }

    std::function<void(Collider&)> onEnter;
    std::function<void(const Collision&)> onHit;
    Collision lastCollision;

private:
    void Note(const char* what, const std::string& other) {
        sink_->push_back(gameObject().name + " " + what + " " + other);
    }
    std::vector<std::string>* sink_;
};

// Calls a function at every fixed step (drives kinematic bodies).
class FixedDriver : public Component {
public:
    explicit FixedDriver(std::function<void()> step) : step_(std::move(step)) {}
    void FixedUpdate() override { step_(); }

private:
    std::function<void()> step_;
};

class PhysicsTest : public testsupport::EngineTest {
protected:
    // A static slab whose top is at y = 0.
    GameObject& Ground() {
        GameObject& ground = engine.CreateObject("ground");
        ground.tag = "Ground";
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(BoxColliderDef{.size = {40, 1, 40}});
        return ground;
    }

    GameObject& Box(const std::string& name, Vector3 position, RigidbodyDef body = {}, Vector3 size = Vector3::One()) {
        GameObject& box = engine.CreateObject(name);
        box.transform().SetPosition(position);
        box.AddComponent<Rigidbody>(body);
        box.AddComponent<BoxCollider>(BoxColliderDef{.size = size});
        return box;
    }

    GameObject& Zone(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& zone = engine.CreateObject(name);
        zone.transform().SetPosition(position);
        zone.AddComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = true});
        return zone;
    }

    ContactLog& Log(GameObject& object) { return object.AddComponent<ContactLog>(log); }

    // Whole fixed steps (frames at 60 per second carry one or two of them).
    void StepPhysics(int steps) {
        const uint64_t until = engine.fixedStepCount() + static_cast<uint64_t>(steps);
        while (engine.fixedStepCount() < until) engine.Step();
    }

    PhysicsWorld physics{engine};
    std::vector<std::string> log;
};

}  // namespace physicstest
