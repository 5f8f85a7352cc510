// One frame of level 1 in play with every prop of its three parts on the road: through
// the whole engine (game components, physics, contacts), and the same bodies in bare
// Bullet with the vehicle replaying the engine's moves. The vehicle drives from the
// start line to the first gate, pushing the props on its way; then the level starts
// over (untimed).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameWorld.h"
#include "core/GameManager.h"
#include "gameplay/Player.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/SceneCatalog.h"

namespace {

constexpr int kFramesPerRun = 420;  // 7 seconds: from the start line up to the first gate

// A fresh data folder, removed after the world that writes into it has gone.
struct ScratchFolder {
    ScratchFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path = std::filesystem::temp_directory_path() / "lanesweep-bench-level";
};

struct LevelInPlay {
    static app::GameWorldDef LevelWorld(const std::filesystem::path& folder) {
        app::GameWorldDef def;
        def.dataFolder = folder;
        def.pointerInput = false;
        def.loadTables = true;
        def.firstScene = scenes::kGameScene;
        return def;
    }

    void Start() {
        world.LoadFirstScene(1);
        engine.Step();
        GameManager::instance->StartGame();
    }

    ScratchFolder folder;
    app::GameWorld world{LevelWorld(folder.path)};
    engine::Engine& engine = world.engine();
    engine::PhysicsWorld& physics = world.physics();
};

void BM_LevelFrame(benchmark::State& state) {
    LevelInPlay level;
    level.Start();
    int frame = 0;
    for (auto _ : state) {
        if (++frame > kFramesPerRun) {
            state.PauseTiming();
            level.Start();
            frame = 1;
            state.ResumeTiming();
        }
        level.engine.Step();
    }
    state.counters["bodies"] = static_cast<double>(level.physics.bodyCount());
    state.counters["colliders"] = static_cast<double>(level.physics.colliderCount());
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// --- the same level in bare Bullet ---------------------------------------------------

btVector3 ToBullet(engine::Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

struct BareLevel {
    struct Pose {
        btVector3 position;
        btQuaternion rotation;
    };

    // Copies every box of the loaded level: static road and zones, the dynamic props
    // with their masses and damping, and the vehicle as one kinematic compound.
    explicit BareLevel(engine::Engine& source, const engine::Rigidbody& vehicle) {
        world.setGravity(btVector3(0, -9.81f, 0));
        auto vehicleShape = std::make_unique<btCompoundShape>();
        const engine::Transform& vehicleFrame = vehicle.transform();
        for (engine::BoxCollider* box : source.FindObjectsOfType<engine::BoxCollider>()) {
            if (!box->enabled()) continue;
            const engine::Transform& frame = box->transform();
            const engine::Vector3 scale = frame.lossyScale();
            const btVector3 half = ToBullet(engine::Vector3::Scale(box->size(), scale) * 0.5f);
            shapes.push_back(std::make_unique<btBoxShape>(half));
            btCollisionShape& shape = *shapes.back();
            const btTransform pose(ToBullet(frame.rotation()), ToBullet(frame.TransformPoint(box->center())));
            const engine::Rigidbody* body = box->attachedRigidbody();
            if (body == &vehicle) {
                const btTransform local(btQuaternion::getIdentity(),
                                        ToBullet(vehicleFrame.InverseTransformPoint(frame.TransformPoint(box->center()))));
                if (!box->isTrigger()) vehicleShape->addChildShape(local, &shape);
                continue;
            }
            const bool dynamic = body && body->kind() == engine::BodyKind::Dynamic;
            const btScalar mass = dynamic ? body->mass() : 0;
            btVector3 inertia(0, 0, 0);
            if (dynamic) shape.calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
            info.m_startWorldTransform = pose;
            info.m_friction = box->material().friction;
            if (dynamic) {
                info.m_linearDamping = body->drag();
                info.m_angularDamping = body->angularDrag();
            }
            bodies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody& added = *bodies.back();
            if (box->isTrigger()) added.setCollisionFlags(added.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (body && body->kind() == engine::BodyKind::Kinematic) {
                added.setCollisionFlags(added.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                added.forceActivationState(DISABLE_DEACTIVATION);
            }
            world.addRigidBody(&added);
        }
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, vehicleShape.get());
        info.m_startWorldTransform = btTransform(ToBullet(vehicleFrame.rotation()), ToBullet(vehicleFrame.position()));
        compound = std::move(vehicleShape);
        pusher = std::make_unique<btRigidBody>(info);
        pusher->setCollisionFlags(pusher->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        pusher->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(pusher.get());
    }
    ~BareLevel() {
        world.removeRigidBody(pusher.get());
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }

    void Step(const Pose& pose) {
        pusher->setWorldTransform(btTransform(pose.rotation, pose.position));
        world.stepSimulation(static_cast<btScalar>(GameManager::kFixedStepSeconds), 0,
                             static_cast<btScalar>(GameManager::kFixedStepSeconds));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::unique_ptr<btRigidBody> pusher;
};

void BM_LevelFrameBareBullet(benchmark::State& state) {
    // The engine's run once: the level as laid, and the vehicle's pose at each fixed step
    // of each frame.
    LevelInPlay level;
    level.Start();
    const auto* vehicle = GameManager::instance->player->GetComponent<engine::Rigidbody>();
    std::vector<std::vector<BareLevel::Pose>> frames;
    for (int frame = 0; frame < kFramesPerRun; ++frame) {
        const uint64_t before = level.engine.fixedStepCount();
        std::vector<BareLevel::Pose> steps;
        // Poses are read between frames; a frame's steps share its motion evenly.
        const engine::Vector3 from = vehicle->position();
        level.engine.Step();
        const engine::Vector3 to = vehicle->position();
        const uint64_t count = level.engine.fixedStepCount() - before;
        for (uint64_t i = 1; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            steps.push_back({ToBullet(engine::Vector3::Lerp(from, to, t)), btQuaternion::getIdentity()});
        }
        frames.push_back(std::move(steps));
    }
    level.Start();
    auto vehicleNow = [] { return GameManager::instance->player->GetComponent<engine::Rigidbody>(); };
    auto bare = std::make_unique<BareLevel>(level.engine, *vehicleNow());
    size_t frame = 0;
    for (auto _ : state) {
        if (frame == frames.size()) {
            state.PauseTiming();
            bare.reset();
            bare = std::make_unique<BareLevel>(level.engine, *vehicleNow());
            frame = 0;
            state.ResumeTiming();
        }
        for (const BareLevel::Pose& pose : frames[frame]) bare->Step(pose);
        ++frame;
    }
    state.counters["bodies"] = static_cast<double>(bare->bodies.size() + 1);
}
BENCHMARK(BM_LevelFrameBareBullet)->Unit(benchmark::kMicrosecond);

}  // namespace
