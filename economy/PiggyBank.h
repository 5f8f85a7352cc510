#pragma once
// The piggy bank panel: three daily tasks (finish 5, 10 and 20 levels on the current
// game day), each claimed for one task star through the cash-out SDK, and the jar the
// stars fill. The jar breaks twice in a player's life, paying reward rows 13 and 14.
// The main menu's entrances to it follow the build switch PropCtrl::IsMaskPiggy().
//
// Money goes through the grant queue: a task star is added when its grant is credited;
// a broken jar stage is marked paid and its stars spent in the same durable commit that
// queues its grant, and a refusal gives both back, so the jar breaks again the next time
// the panel opens or a star arrives.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/CompanySDKInterfaces.h"
#include "host/RewardInCustomEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class TaskItem;

class PiggyBank : public engine::Component {
public:
    // Task states.
    static constexpr int kFinished = 1;
    static constexpr int kUnfinished = 2;
    static constexpr int kClaimed = 3;
    static constexpr int kTaskCount = 3;

    static constexpr int kTaskStarRewardID = 21;
    static constexpr int kStageRewardIDs[] = {13, 14};
    static constexpr const char* kTaskRewardKeyPrefix = "task_reward_";
    static constexpr float kRedrawAfterClaimSeconds = 1.1f;
    static constexpr float kCollectSeconds = 2;

    static constexpr const char* kRefusedMessage = "Only 3 stars per day";
    static constexpr const char* kNoNetworkMessage = "Sorry.No network connection.\nPlease try later.";
    static constexpr const char* kClaimLog = "OnGetRewardID";
    static constexpr int kStatFunID = CompanySDKInterfaces::Statistics::kGameFunID;
    static constexpr const char* kStatPiggyGet = "hauler_piggy_get";

    // Animation states of the jar and of a task's star.
    static constexpr const char* kPigIdle = "Piggy_bank_state1";
    static constexpr const char* kPigFilling = "Piggy_bank_state2";
    static constexpr const char* kPigBreaking = "Piggy_bank_state4";
    static constexpr const char* kStarStill = "Piggy_bank_star_stop";
    static constexpr const char* kStarFly = "Piggy_bank_star";

    // Levels to finish today for tasks 1, 2 and 3.
    static inline const std::vector<int> task2LevelCount{5, 10, 20};
    // Per jar stage: the dollars shown (where the reward table lacks the stage's row;
    // else the row's value, which is what the SDK pays), the stars needed.
    std::vector<float> starID2Value{0.5f, 1};
    std::vector<int> star2Amount{6, 12};

    // Set in the scene.
    engine::Handle<engine::GameObject> starObj;
    engine::Handle<engine::Image> starProgressImage;
    engine::Handle<engine::Text> starProgressText;
    engine::Handle<engine::Text> starMoneyText1;
    engine::Handle<engine::Text> starMoneyText2;
    engine::Handle<engine::Animator> mainPigAni;
    std::vector<engine::Handle<TaskItem>> taskItemList;
    std::vector<std::shared_ptr<engine::Sprite>> taskItemSprs;  // per task state
    std::vector<engine::Color> taskFontColor;
    std::vector<engine::Color> taskFinishAmountColor;
    std::shared_ptr<engine::Sprite> unFinishStar;
    std::shared_ptr<engine::Sprite> finishStar;
    engine::Handle<engine::Text> getMoneyText;
    engine::Handle<engine::GameObject> getMoneyObj;
    engine::Handle<engine::Button> closeBtn;
    // Bound by the scene, which knows the layers above: the broken-pig sound, and the
    // main menu's redraw once the jar has nothing left to fill.
    std::function<void()> playBrokenPig;
    std::function<void()> redrawMenu;

    static bool IsFinishTask(int taskID);
    static bool IsGetTaskReward(int taskID);
    // Some task is finished and not claimed.
    static bool IsHasReward();
    // The jar stage (1 or 2), or -1 once both are paid.
    static int GetTaskStarID();
    // 1 finished, 2 not finished, 3 claimed.
    static int TaskState(int taskID);
    // A grant of the panel waits in the queue.
    static bool IsLaunchPending();
    // The jar stage reward row `rewardID` pays, or -1.
    static int StageOfRow(int rewardID);

    // Wires the close button; the scene calls it once the fields are set.
    void BindButtons();
    // Hides the banner, draws the jar and the task rows.
    void UpdateUI();
    void UpdateItems();
    void UpdatePig();
    void OnGetTaskReward(int taskID);
    void OnAddStar();
    void CheckTaskStar();
    void OnClose();

    // The amount a stage's texts show: the currency flag and the local amount, or empty
    // when the stage's value is not an amount (negative, missing).
    std::string StageMoneyText(int stage) const;

private:
    static void OnTaskStarAnswer(engine::Handle<PiggyBank> panel, bool success);
    static void OnStageAnswer(engine::Handle<PiggyBank> panel, int stage, bool success);

    int StarsNeeded(int stage) const;
    float StageDollars(int stage) const;
    void RefreshItem(TaskItem& row, int taskID, int state);
    void UpdageProgress();
    void ShowStagePaid(int stage);
    engine::Routine Collect();
};
