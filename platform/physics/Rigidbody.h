#pragma once
// A physics body on an object: static, kinematic (moved by MovePosition/MoveRotation,
// pushing what it meets) or dynamic (moved by the simulation). The colliders of its object
// and of child objects without a body of their own make up its shape.
//
// One body per object. A disabled body counts as absent: its colliders become static (or
// join a body further up). A body that leaves the world (object deactivated) rejoins at
// rest at its transform's pose. Kind, mass and collider changes reach the simulation at
// the next physics step; velocities and forces apply at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class ContactTracker;
class PhysicsWorld;
struct BodyState;

enum class BodyKind { Static, Kinematic, Dynamic };

// How AddForce's vector is applied.
enum class ForceMode {
    Force,           // mass * length / s^2, spread over the next step
    Acceleration,    // length / s^2, over the next step, whatever the mass
    Impulse,         // mass * length / s, at once
    VelocityChange,  // length / s, at once, whatever the mass
};

// World axes along or about which the simulation may not move a dynamic body.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 0,
    FreezePositionY = 1u << 1,
    FreezePositionZ = 1u << 2,
    FreezeRotationX = 1u << 3,
    FreezeRotationY = 1u << 4,
    FreezeRotationZ = 1u << 5,
    FreezePosition = 7u,
    FreezeRotation = 7u << 3,
    FreezeAll = 63u,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) == static_cast<uint32_t>(flags);
}

struct RigidbodyDef {
    BodyKind kind = BodyKind::Dynamic;
    float mass = 1;             // kilograms; dynamic bodies only
    float drag = 0;             // velocity decays as e^(-drag * seconds)
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 velocity;         // at the first step
    Vector3 angularVelocity;  // radians per second, at the first step
};

class Rigidbody : public Component {
public:
    static constexpr float kMinimumMass = 1e-4f;

    Rigidbody();
    explicit Rigidbody(const RigidbodyDef& def);
    Rigidbody(const Rigidbody& other);  // copies the settings and the velocities
    ~Rigidbody() override;

    BodyKind kind() const { return kind_; }
    void SetKind(BodyKind kind);
    bool isKinematic() const { return kind_ == BodyKind::Kinematic; }
    // Kinematic, or dynamic again. A body made dynamic keeps the velocity it had.
    void SetKinematic(bool kinematic);

    float mass() const { return mass_; }
    void SetMass(float mass);  // below kMinimumMass is raised to it, with a warning
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // A kinematic body's velocity is the one its last move gave it; setting it does
    // nothing (so for static bodies).
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 radiansPerSecond);
    // Dynamic bodies only.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // The body's pose in the simulation (the transform's pose before its first step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies sweep to the pose at the next step, pushing dynamic bodies on the
    // way; the transform follows after that step. Other kinds are placed there at once
    // (a teleport) at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // A sleeping dynamic body is left out of the simulation until something touches it,
    // it is moved or given a velocity or force.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    void ApplyMassAndKind();
    void ApplyDamping();
    void ApplyFactors();
    void Changed();  // rebuild at the next step
    bool InBullet() const;

    BodyKind kind_ = BodyKind::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    // The Bullet body holds the settings and velocities, in a world or not; the world
    // keeps the rest of the simulation state (state_) while the body is in it.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCollisionShape> ownShape_;  // compound (or empty) shape when needed
    PhysicsWorld* world_ = nullptr;
    BodyState* state_ = nullptr;  // the world's, while in it
    bool joinedBefore_ = false;   // so it rejoins at rest
};

}  // namespace engine
