#pragma once
// The slot machine page of the lucky-draw scene: ten plays a day, some unlocked by a
// rewarded video. The reward row is chosen before the reels turn; the three reels then
// stop in turn on symbols that show that row's tier, the matching symbols light up, and
// the shared reward panel pays the row. With no plays left a countdown to the next
// lucky-draw day covers the start button.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

class Column;

class SlotMachine : public engine::Component {
public:
    static constexpr int kReelCount = 3;
    static constexpr int kEffectCount = 6;
    static constexpr float kTimerSeconds = 0.2f;
    static constexpr const char* kMachineState = "Machine";
    static constexpr const char* kStatPlay = "lhj_play";
    static constexpr const char* kStatVideo = "lhj_video";

    inline static engine::Handle<SlotMachine> _instance;

    // Set by the scene.
    std::vector<engine::Handle<Column>> columns;
    engine::Handle<engine::Text> prizeText;
    engine::Handle<engine::Button> startGameBtn;
    std::vector<std::shared_ptr<engine::Sprite>> itemSprs;
    engine::Handle<engine::GameObject> descriptionObject;
    engine::Handle<engine::Text> nextTimeText;
    engine::Handle<engine::Text> useCountText;
    engine::Handle<engine::GameObject> GreyBtn;
    engine::Handle<engine::GameObject> watchAdText;
    engine::Handle<engine::GameObject> freeText;
    engine::Handle<engine::Button> helpBtn;
    engine::Handle<engine::Button> closeHelpBtn;
    std::vector<engine::Handle<engine::GameObject>> rewardItemEffect;
    engine::Handle<engine::Animator> machineAni;

    bool canSpin = true;
    std::vector<int> resultIconList;
    int rewardID = -1;
    int resultIndex = 0;
    int adState = -1;  // -1 idle, 0 waiting for a video, 1 video done while hidden
    engine::InvokeHandle nextTimeTimer;

    // The tab's entry: counts, buttons and the next play's row and symbols.
    void ResetGame();
    void Spin();
    void DoSpin();
    bool IsSpin() const { return !canSpin; }
    // Called by the last reel when it stops.
    void CheckResult();
    void ShowHelpInfo();
    void CloseHelpInfo();
    void HideEffect();
    void ResetReward();
    void StartNextTimer();
    void ClearNextTimer();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ResultRoutine();
    void ShowEffects(std::initializer_list<int> indices);
};
