#pragma once
// The game-over panel: offers a revive by rewarded video for 5 seconds, with a
// countdown ring, and a decline control shown after 2 seconds. For a money user on a
// level that still pays its level reward, a money effect replaces the digits.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GameOverPanel : public engine::Component {
public:
    static constexpr int kTicks = 100;  // of 0.05 s: 5 seconds
    static constexpr float kTickSeconds = 0.05f;
    static constexpr int kTicksPerSecond = 20;
    static constexpr int kThanksAfterTicks = 40;  // 2 seconds

    // Set in the scene.
    engine::Handle<engine::Text> leftTimeText;
    engine::Handle<engine::Image> leftTimeProgressImage;
    engine::Handle<engine::Image> leftTimeCircleImage;
    engine::Handle<engine::GameObject> moneyEffectObj;
    engine::Handle<engine::GameObject> thanksBtn;
    engine::Handle<engine::GameObject> Continue;

    engine::RoutineHandle leftTimeTimer;

    // Redraws the panel for the run that just ended and starts the countdown.
    void UpdateUI();
    void ClearLeftTimer();

    void OnDisable() override { ClearLeftTimer(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine LeftTimeCountdown();
    void ShowStart();
    void ShowTick(int tick);
    void ShowEnd();
};
