#pragma once
// A score-counter gate at the end of a road part: counts the props that fall into its
// box and, once the vehicle has driven up and stopped, decides after a short wait
// whether the stage is passed (the gate opens and the vehicle drives on) or lost.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

class Player;

class ScoreCounter : public engine::Component {
public:
    static constexpr const char* kCoinPropName = "Hauler 3D_jinbi";
    // The check: props still rolling in count during the first wait.
    static constexpr double kCheckSeconds = 2;
    static constexpr double kCloseSeconds = 1;
    static constexpr double kOpenSeconds = 1;
    static constexpr double kDriveOnSeconds = 0.75;

    int scoreNeeded = 20;
    int localScore = 0;
    bool isFinish = false;
    std::vector<engine::Handle<engine::GameObject>> props;
    engine::Handle<Player> myPlayer;
    engine::Handle<engine::Animator> boxAnim;
    engine::Handle<engine::Animator> gateAnim;
    engine::Template propDestroyEffect;
    engine::Handle<engine::Text> scoreText;
    engine::Handle<engine::GameObject> confetti;
    std::vector<std::string> stageCompletePhrases;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void UpdateScoreNeed(int amount);
    // Revive: the gate counts as full and the check runs again.
    void OpenGates();

private:
    engine::Routine Check();
    void RefreshText();
    bool Counted(const engine::GameObject& prop) const;
};
