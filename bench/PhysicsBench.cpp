// The cost of one physics step for a pushed pile of boxes: in bare Bullet, and as engine
// objects (Rigidbody + BoxCollider + a trivial Update each) through a whole Engine::Step.
// The bare world builds what the engine builds by default (masses, frictions, damping,
// the step), so both simulate the same motion bit for bit and only the engine's own work
// tells them apart.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

// The shared scene: boxes in rows of 15 on a plane, and a wide kinematic pusher that
// sweeps along z through them and back.
constexpr double kStep = 1.0 / 70.0;
constexpr int kFramesPerSecond = 70;
constexpr int kColumns = 15;
constexpr float kSpacing = 1.5f;
constexpr float kPusherSpeed = 5;  // units per second
constexpr float kPusherStart = -2;
constexpr float kPusherEnd = 38;
const btVector3 kGroundHalf(60, 0.5f, 60);
const btVector3 kBoxHalf(0.5f, 0.5f, 0.5f);
const btVector3 kPusherHalf(3, 0.75f, 0.25f);

btVector3 BoxPosition(int index) {
    return {-0.5f * kSpacing * (kColumns - 1) + kSpacing * static_cast<float>(index % kColumns), 0.5f,
            kSpacing * static_cast<float>(index / kColumns)};
}

// Where the pusher is after `step` steps: there and back along z.
btVector3 PusherPosition(long step) {
    const float span = kPusherEnd - kPusherStart;
    const float travelled = std::fmod(kPusherSpeed * static_cast<float>(step * kStep), 2 * span);
    const float z = travelled <= span ? kPusherStart + travelled : kPusherEnd - (travelled - span);
    return {0, kPusherHalf.y(), z};
}

engine::Vector3 ToEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// What a default engine Rigidbody gets: its angular drag as Bullet damping.
btScalar DefaultAngularDamping() { return 1 - std::exp(-engine::RigidbodyDef{}.angularDrag); }

struct BareWorld {
    explicit BareWorld(int boxes) {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto add = [this](btCollisionShape& shape, btScalar mass, const btVector3& at) -> btRigidBody& {
            btVector3 inertia(0, 0, 0);
            if (mass > 0) shape.calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
            info.m_startWorldTransform.setOrigin(at);
            if (mass > 0) info.m_angularDamping = DefaultAngularDamping();
            bodies.push_back(std::make_unique<btRigidBody>(info));
            return *bodies.back();
        };
        world.addRigidBody(&add(groundShape, 0, btVector3(0, -0.5f, 0)));
        for (int i = 0; i < boxes; ++i) world.addRigidBody(&add(boxShape, 1, BoxPosition(i)));
        pusher = &add(pusherShape, 0, PusherPosition(0));
        pusher->setCollisionFlags(pusher->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        world.addRigidBody(pusher);
        pusher->forceActivationState(DISABLE_DEACTIVATION);
    }
    ~BareWorld() {
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }

    void Step() {
        pusher->setWorldTransform(btTransform(btQuaternion::getIdentity(), PusherPosition(++steps)));
        world.stepSimulation(static_cast<btScalar>(kStep), 0, static_cast<btScalar>(kStep));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{kGroundHalf};
    btBoxShape boxShape{kBoxHalf};
    btBoxShape pusherShape{kPusherHalf};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    btRigidBody* pusher = nullptr;
    long steps = 0;
};

void BM_BareBulletStep(benchmark::State& state) {
    BareWorld bare(static_cast<int>(state.range(0)));
    for (auto _ : state) bare.Step();
    benchmark::DoNotOptimize(bare.bodies[1]->getWorldTransform());
}
// Both run the same steps of the same sweep, so their costs compare.
constexpr int kComparedSteps = 3000;
BENCHMARK(BM_BareBulletStep)->Arg(300)->Iterations(kComparedSteps)->Unit(benchmark::kMicrosecond);

class Ticker : public engine::Component {
public:
    void Update() override { ++ticks; }
    long ticks = 0;
};

class PusherDriver : public engine::Component {
public:
    explicit PusherDriver(engine::Rigidbody& body) : body_(&body) {}
    void FixedUpdate() override { body_->MovePosition(ToEngine(PusherPosition(++steps_))); }

private:
    engine::Rigidbody* body_;
    long steps_ = 0;
};

// The same pile as engine objects, stepped one frame (one fixed step) at a time.
struct EngineWorld {
    explicit EngineWorld(int boxes) {
        using namespace engine;
        engine.SetTargetFrameRate(kFramesPerSecond);
        engine.SetFixedDeltaTime(kStep);
        GameObject& ground = engine.CreateObject("ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>(BoxColliderDef{.size = ToEngine(kGroundHalf * 2)});
        for (int i = 0; i < boxes; ++i) {
            GameObject& box = engine.CreateObject("box");
            box.transform().SetPosition(ToEngine(BoxPosition(i)));
            box.AddComponent<Rigidbody>();
            box.AddComponent<BoxCollider>(BoxColliderDef{.size = ToEngine(kBoxHalf * 2)});
            box.AddComponent<Ticker>();
        }
        GameObject& pusher = engine.CreateObject("pusher");
        pusher.transform().SetPosition(ToEngine(PusherPosition(0)));
        Rigidbody& body = pusher.AddComponent<Rigidbody>(RigidbodyDef{.kind = BodyKind::Kinematic});
        pusher.AddComponent<BoxCollider>(BoxColliderDef{.size = ToEngine(kPusherHalf * 2)});
        pusher.AddComponent<PusherDriver>(body);
    }
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
};

void BM_EngineFrame(benchmark::State& state) {
    EngineWorld world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.engine.Step();
    state.counters["steps"] = static_cast<double>(world.physics.stepCount());
}
BENCHMARK(BM_EngineFrame)->Arg(300)->Iterations(kComparedSteps)->Unit(benchmark::kMicrosecond);

// Both sides in one loop, a bare step then an engine frame of the same sweep, so a busy
// machine slows both alike; run one after the other the two above drift apart by 10 %.
void BM_PhysicsStepPair(benchmark::State& state) {
    BareWorld bare(static_cast<int>(state.range(0)));
    EngineWorld world(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration bareTime{}, engineTime{};
    for (auto _ : state) {
        auto start = Clock::now();
        bare.Step();
        bareTime += Clock::now() - start;
        start = Clock::now();
        world.engine.Step();
        engineTime += Clock::now() - start;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / iterations;
    state.counters["engine_us"] = std::chrono::duration<double, std::micro>(engineTime).count() / iterations;
    state.counters["engine_per_bare"] =
        bareTime.count() > 0 ? static_cast<double>(engineTime.count()) / static_cast<double>(bareTime.count()) : 0;
}
BENCHMARK(BM_PhysicsStepPair)->Arg(300)->Iterations(kComparedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
