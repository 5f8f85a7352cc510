// Level 1 in play with every prop of its three parts on the road, one whole run of 420
// frames from the start line to the first gate a benchmark iteration: through the whole
// engine (game components, physics, contacts), and the same bodies and triggers in bare
// Bullet with the same damping, the moving bodies (vehicle, camera rig) replaying the
// engine's moves. Both sides run the same number of whole runs; BM_LevelRunPair runs
// them alternately in one loop, so a busy machine slows both alike. Times per frame are
// the counters "us_per_frame".
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "BenchFolder.h"
#include "app/GameWorld.h"
#include "core/GameManager.h"
#include "gameplay/Player.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/SceneCatalog.h"

namespace {

constexpr int kFramesPerRun = 420;  // 7 seconds: from the start line up to the first gate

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

    // Removed after the world that writes into it has gone.
    benchsupport::BenchFolder folder{"lanesweep-bench-level"};
    app::GameWorld world{LevelWorld(folder.path())};
    engine::Engine& engine = world.engine();
    engine::PhysicsWorld& physics = world.physics();
};

constexpr int kComparedRuns = 6;

using Clock = std::chrono::steady_clock;
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void RunEngine(LevelInPlay& level) {
    for (int frame = 0; frame < kFramesPerRun; ++frame) level.engine.Step();
}

void PerFrame(benchmark::State& state, const char* name, double milliseconds) {
    state.counters[name] = 1000.0 * milliseconds / (static_cast<double>(state.iterations()) * kFramesPerRun);
}

void BM_LevelFrame(benchmark::State& state) {
    LevelInPlay level;
    double ms = 0;
    for (auto _ : state) {
        level.Start();
        const auto start = Clock::now();
        RunEngine(level);
        ms += MillisecondsSince(start);
        state.SetIterationTime(MillisecondsSince(start) / 1000);
    }
    PerFrame(state, "us_per_frame", ms);
    state.counters["bodies"] = static_cast<double>(level.physics.bodyCount());
    state.counters["colliders"] = static_cast<double>(level.physics.colliderCount());
}
BENCHMARK(BM_LevelFrame)->Iterations(kComparedRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- the same level in bare Bullet ---------------------------------------------------

btVector3 ToBullet(engine::Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// The engine's damping for a drag (Rigidbody sets Bullet's damping the same way).
btScalar Damping(float drag) { return 1 - std::exp(-drag); }

struct BareLevel {
    struct Pose {
        btVector3 position;
        btQuaternion rotation;
    };
    // Where each moving body is at one fixed step, in the order of `moving`.
    using StepPoses = std::vector<Pose>;

    // Copies every box and sphere of the loaded level, triggers included: static road and
    // zones, the dynamic props with their masses and damping, and each kinematic body
    // (vehicle, camera rig, containers) as a compound of its solid shapes and one of its
    // trigger shapes, moved together.
    explicit BareLevel(engine::Engine& source) {
        world.setGravity(btVector3(0, -9.81f, 0));
        std::map<const engine::Rigidbody*, size_t> movingIndex;
        const auto add = [&](const engine::Collider& collider, std::unique_ptr<btCollisionShape> owned) {
            btCollisionShape& shape = *owned;
            shapes.push_back(std::move(owned));
            const engine::Transform& frame = collider.transform();
            const engine::Vector3 centre = frame.TransformPoint(collider.center());
            const engine::Rigidbody* body = collider.attachedRigidbody();
            if (body && body->kind() == engine::BodyKind::Kinematic) {
                auto [found, added] = movingIndex.try_emplace(body, moving.size());
                if (added) moving.push_back(Moving{body});
                Moving& mover = moving[found->second];
                auto& compound = collider.isTrigger() ? mover.triggers : mover.solids;
                if (!compound) compound = std::make_unique<btCompoundShape>();
                const engine::Transform& bodyFrame = body->transform();
                compound->addChildShape(btTransform(ToBullet(bodyFrame.rotation().Inverse() * frame.rotation()),
                                                    ToBullet(bodyFrame.InverseTransformPoint(centre))),
                                        &shape);
                return;
            }
            const bool dynamic = body && body->kind() == engine::BodyKind::Dynamic;
            const btScalar mass = dynamic ? body->mass() : 0;
            btVector3 inertia(0, 0, 0);
            if (dynamic) shape.calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
            info.m_startWorldTransform = btTransform(ToBullet(frame.rotation()), ToBullet(centre));
            info.m_friction = collider.material().friction;
            if (dynamic) {
                info.m_linearDamping = Damping(body->drag());
                info.m_angularDamping = Damping(body->angularDrag());
            }
            bodies.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody& added = *bodies.back();
            if (collider.isTrigger())
                added.setCollisionFlags(added.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addRigidBody(&added);
        };
        for (engine::BoxCollider* box : source.FindObjectsOfType<engine::BoxCollider>()) {
            if (!box->enabled()) continue;
            const engine::Vector3 scale = box->transform().lossyScale();
            add(*box, std::make_unique<btBoxShape>(ToBullet(engine::Vector3::Scale(box->size(), scale) * 0.5f)));
        }
        for (engine::SphereCollider* sphere : source.FindObjectsOfType<engine::SphereCollider>()) {
            if (!sphere->enabled()) continue;
            const engine::Vector3 scale = sphere->transform().lossyScale();
            const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            add(*sphere, std::make_unique<btSphereShape>(sphere->radius() * largest));
        }
        for (Moving& mover : moving) {
            const btTransform pose(ToBullet(mover.source->rotation()), ToBullet(mover.source->position()));
            for (auto* compound : {mover.solids.get(), mover.triggers.get()}) {
                if (!compound) continue;
                btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound);
                info.m_startWorldTransform = pose;
                mover.bodies.push_back(std::make_unique<btRigidBody>(info));
                btRigidBody& body = *mover.bodies.back();
                int flags = body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT;
                if (compound == mover.triggers.get()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                body.setCollisionFlags(flags);
                body.forceActivationState(DISABLE_DEACTIVATION);
                world.addRigidBody(&body);
            }
        }
    }
    ~BareLevel() {
        for (Moving& mover : moving) {
            for (auto& body : mover.bodies) world.removeRigidBody(body.get());
        }
        for (auto& body : bodies) world.removeRigidBody(body.get());
    }

    void Step(const StepPoses& poses) {
        for (size_t i = 0; i < moving.size() && i < poses.size(); ++i) {
            for (auto& body : moving[i].bodies)
                body->setWorldTransform(btTransform(poses[i].rotation, poses[i].position));
        }
        world.stepSimulation(static_cast<btScalar>(GameManager::kFixedStepSeconds), 0,
                             static_cast<btScalar>(GameManager::kFixedStepSeconds));
    }

    struct Moving {
        const engine::Rigidbody* source;
        std::unique_ptr<btCompoundShape> solids;
        std::unique_ptr<btCompoundShape> triggers;
        std::vector<std::unique_ptr<btRigidBody>> bodies;
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Moving> moving;
};

// The engine's run once: the moving bodies' poses at each fixed step of each frame
// (read between frames; a frame's steps share its motion evenly).
std::vector<std::vector<BareLevel::StepPoses>> RecordMoves(LevelInPlay& level) {
    level.Start();
    const BareLevel layout(level.engine);
    std::vector<const engine::Rigidbody*> sources;
    for (const auto& mover : layout.moving) sources.push_back(mover.source);
    std::vector<std::vector<BareLevel::StepPoses>> frames;
    for (int frame = 0; frame < kFramesPerRun; ++frame) {
        const uint64_t before = level.engine.fixedStepCount();
        std::vector<BareLevel::Pose> from;
        for (const auto* body : sources) from.push_back({ToBullet(body->position()), ToBullet(body->rotation())});
        level.engine.Step();
        const uint64_t count = level.engine.fixedStepCount() - before;
        std::vector<BareLevel::StepPoses> steps;
        for (uint64_t i = 1; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            BareLevel::StepPoses poses;
            for (size_t b = 0; b < sources.size(); ++b) {
                const btVector3 to = ToBullet(sources[b]->position());
                poses.push_back({from[b].position.lerp(to, t), ToBullet(sources[b]->rotation())});
            }
            steps.push_back(std::move(poses));
        }
        frames.push_back(std::move(steps));
    }
    return frames;
}

void RunBare(BareLevel& bare, const std::vector<std::vector<BareLevel::StepPoses>>& frames) {
    for (const auto& steps : frames) {
        for (const auto& poses : steps) bare.Step(poses);
    }
}

void BM_LevelFrameBareBullet(benchmark::State& state) {
    LevelInPlay level;
    const auto frames = RecordMoves(level);
    double ms = 0;
    size_t bodies = 0;
    for (auto _ : state) {
        level.Start();
        BareLevel bare(level.engine);
        bodies = bare.bodies.size() + bare.moving.size();
        const auto start = Clock::now();
        RunBare(bare, frames);
        ms += MillisecondsSince(start);
        state.SetIterationTime(MillisecondsSince(start) / 1000);
    }
    PerFrame(state, "us_per_frame", ms);
    state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_LevelFrameBareBullet)->Iterations(kComparedRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both sides alternately, one whole run each per iteration.
void BM_LevelRunPair(benchmark::State& state) {
    LevelInPlay level;
    const auto frames = RecordMoves(level);
    double engineMs = 0, bareMs = 0;
    for (auto _ : state) {
        level.Start();
        auto start = Clock::now();
        RunEngine(level);
        engineMs += MillisecondsSince(start);
        level.Start();
        BareLevel bare(level.engine);
        start = Clock::now();
        RunBare(bare, frames);
        bareMs += MillisecondsSince(start);
    }
    PerFrame(state, "engine_us_per_frame", engineMs);
    PerFrame(state, "bare_us_per_frame", bareMs);
    state.counters["engine_per_bare"] = bareMs > 0 ? engineMs / bareMs : 0;
}
BENCHMARK(BM_LevelRunPair)->Iterations(kComparedRuns)->Unit(benchmark::kMillisecond);

}  // namespace
