#pragma once
// The player's vehicle: a kinematic body that drives forward along the road, is steered
// sideways by drags, and reacts to the zones it drives through (gates, start line,
// finish, power-ups, speed-up zones, keys and treasure).
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class Player : public engine::Component {
public:
    static constexpr const char* kTag = "Player";
    // Zone tags.
    static constexpr const char* kFinishTag = "Finish";
    static constexpr const char* kLevelStartTag = "LevelStart";
    static constexpr const char* kBonusTag = "Bonus";
    static constexpr const char* kScoreCounterTag = "Score Counter";
    static constexpr const char* kSpeedupTag = "Speedup";
    static constexpr const char* kKeyItemTag = "KeyItem";
    static constexpr const char* kTreasureItemTag = "TreasureItem";

    // The speed closes this share of the gap to the wanted speed each physics step.
    static constexpr float kSpeedLerp = 0.2f;
    // A drag of d pixels aims at lerp(x, x + d / 80, 0.8) = x + d / 100.
    static constexpr float kSteerPixelsPerUnit = 80;
    static constexpr float kSteerLerp = 0.8f;
    static constexpr int kInterstitialFromLevel = 4;
    static constexpr int kKeysForTreasureGrid = 3;

    float normalSpeed = 8;
    float tunnelSpeed = 20;
    float boundary = 3.4f;
    engine::Handle<engine::Animator> pusherAnim;
    float currentSpeed = 0;
    float wantedSpeed = 0;
    bool canMove = false;
    bool isReadyState = true;
    bool isEnterTunnel = false;
    engine::Vector3 turnAmount;
    std::vector<engine::Handle<engine::Component>> currentBonuses;
    engine::Handle<engine::Rigidbody> myRB;

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Move();
    void Stop();
    void DoReady();
    void InReady() { isReadyState = true; }
    void EndReady() { isReadyState = false; }
    bool IsFirstReady() const { return isReadyState; }
    bool IsReady() const { return isReadyState; }
    void MoveX(float delta);
    void EnterTunnel();
    void ExitTunnel();
    bool IsEnterTunnel() const { return isEnterTunnel; }
    bool IsInGamePlay() const { return !isEnterTunnel && !isReadyState; }
    void ResetBonuses();

private:
    void OnEnterZone(engine::Collider& zone);
    void StartLineAction();

    // The vehicle is made of several colliders and each reports its own entry into a
    // zone; the vehicle enters a zone when the first of them does and leaves it when
    // the last one has left.
    std::vector<std::pair<engine::Handle<engine::Collider>, int>> zones_;
};
