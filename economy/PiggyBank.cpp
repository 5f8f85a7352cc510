/*
 * Draws the piggy bank panel and sends its two kinds of payment, task stars and jar stages,
 * through the grant queue. A claim marks the task in PropCtrl and queues a star; once that is
 * credited, CheckTaskStar compares the star count with what the current stage needs. A full stage
 * is marked and its stars taken before its grant is queued, then ShowStagePaid and Collect run the
 * display. Answers may come when the panel is gone, so the queue's callbacks call static methods
 * with a handle that is checked before use.
 */
#include "economy/PiggyBank.h"

#include <algorithm>
#include <cmath>

#include "ads/AdCtrl.h"
#include "economy/BonanzaHelper.h"
#include "economy/DataMgr.h"
#include "economy/GrantQueue.h"
#include "economy/MoneyPanel.h"
#include "economy/PropCtrl.h"
#include "economy/TaskItem.h"
#include "foundation/Log.h"
#include "foundation/MessageCtrl.h"
#include "foundation/NumberFormats.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfaces.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

namespace {

// Scene lists may be shorter than the code expects; an index outside them, -1 included, gives the
// fallback instead of reading past the end.
template <class T>
T At(const std::vector<T>& values, int index, T fallback = T()) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<size_t>(index)] : fallback;
}

void PlayState(const engine::Handle<engine::Animator>& animator, const char* state) {
    if (animator) animator->Play(state);
}

void SetShown(const engine::Handle<engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

bool IsPlayable(const PiggyBank& panel) { return panel.gameObject().activeInHierarchy(); }

}  // namespace

// --- the day's tasks and the jar, from the progress store ----------------------------------

bool PiggyBank::IsFinishTask(int taskID) {
    // Ids start at 1 and the level table at 0, so the range check must come before the lookup.
    // With 12 levels today, tasks 1 and 2 (5 and 10) are finished and task 3 (20) is not.
    if (taskID < 1 || taskID > kTaskCount) return false;
    return PropCtrl::s_TodayFinishLevel >= task2LevelCount[static_cast<size_t>(taskID - 1)];
}

bool PiggyBank::IsGetTaskReward(int taskID) {
    const auto& claimed = PropCtrl::s_DailyRewardList;
    return std::find(claimed.begin(), claimed.end(), taskID) != claimed.end();
}

bool PiggyBank::IsHasReward() {
    for (int task = 1; task <= kTaskCount; ++task) {
        if (TaskState(task) == kFinished) return true;
    }
    return false;
}

// Stages go in order: stage 2 becomes current once the flag of stage 1 is nonzero, and setting a
// flag back to 0 makes its stage current again.
int PiggyBank::GetTaskStarID() {
    if (engine::Prefs::GetInt(std::string(kTaskRewardKeyPrefix) + "1", 0) == 0) return 1;
    if (engine::Prefs::GetInt(std::string(kTaskRewardKeyPrefix) + "2", 0) == 0) return 2;
    return -1;
}

int PiggyBank::TaskState(int taskID) {
    // Claimed is tested first, because a claimed task still meets its level count and would
    // otherwise show as claimable again.
    if (IsGetTaskReward(taskID)) return kClaimed;
    return IsFinishTask(taskID) ? kFinished : kUnfinished;
}

bool PiggyBank::IsLaunchPending() {
    for (const GrantQueue::Grant& grant : GrantQueue::Grants()) {
        if (!grant.settled() && (grant.feature == GrantQueue::kTaskStar || grant.feature == GrantQueue::kJarStage)) {
            return true;
        }
    }
    return false;
}

// At least 1, since UpdageProgress divides by it and a 0 would make an empty jar count as full.
int PiggyBank::StarsNeeded(int stage) const { return std::max(1, At(star2Amount, stage - 1, 1)); }

// --- drawing ---------------------------------------------------------------------------------

void PiggyBank::BindButtons() {
    const engine::Handle<PiggyBank> self(this);
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnClose();
        });
}

void PiggyBank::UpdateUI() {
    if (AdCtrl::instance) AdCtrl::instance->ShowBannerAd(false);
    if (getMoneyObj) getMoneyObj->SetActive(false);
    SetShown(starMoneyText2, true);
    UpdatePig();
    UpdateItems();
    // A stage whose payment was refused earlier is still full: it breaks again now.
    const int stage = GetTaskStarID();
    if (stage > 0 && PropCtrl::s_TaskStarAmount >= StarsNeeded(stage)) CheckTaskStar();
}

// Rows are not tied to tasks. With 12 levels today and task 1 claimed, the rows show task 2
// (finished), 3 (open), then 1 (claimed).
void PiggyBank::UpdateItems() {
    std::vector<std::pair<int, int>> order;  // (task, state): finished first, then open, then claimed
    for (int state : {kFinished, kUnfinished, kClaimed}) {
        for (int task = 1; task <= kTaskCount; ++task) {
            if (TaskState(task) == state) order.emplace_back(task, state);
        }
    }
    for (size_t row = 0; row < order.size() && row < taskItemList.size(); ++row) {
        if (taskItemList[row]) RefreshItem(*taskItemList[row], order[row].first, order[row].second);
    }
}

void PiggyBank::RefreshItem(TaskItem& row, int taskID, int state) {
    const int needed = task2LevelCount[static_cast<size_t>(taskID - 1)];
    if (row.descText) {
        row.descText->text = "Complete " + std::to_string(needed) + " levels";
        row.descText->color = At(taskFontColor, state - 1, row.descText->color);
    }
    if (row.getRewardBtn) row.getRewardBtn->gameObject().SetActive(state == kFinished);
    auto* starAnimator = row.starObj ? row.starObj->GetComponent<engine::Animator>() : nullptr;
    if (starAnimator) starAnimator->Play(kStarStill);
    row.StartLeftTimer(state == kClaimed);
    auto* star = row.starObj ? row.starObj->GetComponent<engine::Image>() : nullptr;
    if (row.finishText) {
        // The count is capped at the target, so 12 levels show as "5/5" on an unclaimed first
        // task.
        row.finishText->text = state == kClaimed ? std::string()
                                                 : std::to_string(std::clamp(PropCtrl::s_TodayFinishLevel, 0, needed)) +
                                                       "/" + std::to_string(needed);
        row.finishText->color = At(taskFinishAmountColor, state - 1, row.finishText->color);
    }
    if (star) star->sprite = state == kClaimed ? finishStar : unFinishStar;
    if (row.bgImage) {
        if (auto sprite = At(taskItemSprs, state - 1)) row.bgImage->sprite = sprite;
    }
    if (!row.getRewardBtn) return;
    // Redraws reuse the row for other tasks; without this, earlier listeners would stay and one
    // tap would try to claim their tasks too.
    row.getRewardBtn->onClick.RemoveAllListeners();
    const engine::Handle<PiggyBank> self(this);
    const engine::Handle<TaskItem> item(&row);
    row.getRewardBtn->onClick.AddListener([self, item, taskID] {
        if (!self) return;
        if (MessageCtrl::s_PlayButtonClick) MessageCtrl::s_PlayButtonClick();
        self->OnGetTaskReward(taskID);
        if (item && item->starObj) {
            if (auto* animator = item->starObj->GetComponent<engine::Animator>()) animator->Play(kStarFly);
        }
        // The redraw waits so that the star's flight is seen: RefreshItem puts the star back to
        // its still state and may hand the row to another task.
        self->Invoke(
            [self] {
                if (self) self->UpdateItems();
            },
            kRedrawAfterClaimSeconds);
    });
}

// Row ids are 1-based, so stage 1 (row 13) reads rows[12]; with fewer than 13 rows it falls back
// to starID2Value. -1 means no amount.
float PiggyBank::StageDollars(int stage) const {
    if (stage < 1 || stage > 2) return -1;
    const int id = kStageRewardIDs[stage - 1];
    const auto& rows = DataMgr::s_RewardPoolList;
    if (id <= static_cast<int>(rows.size())) return rows[static_cast<size_t>(id - 1)].m_Value;
    return At(starID2Value, stage - 1, -1.0f);
}

std::string PiggyBank::StageMoneyText(int stage) const {
    const float dollars = StageDollars(stage);
    const float local = BonanzaHelper::GetLocalMoney(dollars);
    // A zero amount passes and is shown; negative or non-finite values, before or after the
    // conversion, give an empty text.
    if (!std::isfinite(dollars) || dollars < 0 || !std::isfinite(local) || local < 0) return {};
    return BonanzaHelper::GetMoneyFlag() + foundation::NumberFormats::Shortest(local);
}

void PiggyBank::UpdatePig() {
    PlayState(mainPigAni, kPigIdle);
    UpdageProgress();
}

void PiggyBank::UpdageProgress() {
    const int stage = GetTaskStarID();
    // With both stages paid there is no target to draw, so the last texts and fill stay.
    if (stage <= 0) return;
    const std::string money = StageMoneyText(stage);
    if (starMoneyText1) starMoneyText1->text = money;
    if (starMoneyText2) starMoneyText2->text = money;
    const int stars = std::max(0, PropCtrl::s_TaskStarAmount);
    const int needed = StarsNeeded(stage);
    if (starProgressImage) starProgressImage->SetFillAmount(static_cast<float>(stars) / static_cast<float>(needed));
    if (starProgressText) starProgressText->text = std::to_string(stars) + "/" + std::to_string(needed);
}

// --- claiming a task and filling the jar -----------------------------------------------------

void PiggyBank::OnGetTaskReward(int taskID) {
    Log::printc(kClaimLog, taskID);
    // The claimed test stops a second tap, before the delayed redraw hides the button, from
    // queuing another star. It works because the claim is recorded before Enqueue.
    if (!IsFinishTask(taskID) || IsGetTaskReward(taskID)) return;
    PropCtrl::OnFinishDailyTask(taskID);
    const engine::Handle<PiggyBank> self(this);
    // The star goes into the jar when the grant settles as credited (GrantRules).
    GrantQueue::Enqueue(GrantQueue::kTaskStar, kTaskStarRewardID,
                        [self](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>&) {
                            OnTaskStarAnswer(self, grant.state == GrantQueue::State::Credited);
                        });
}

// Runs once the grant has settled and its star is already counted, so it must not add one itself.
void PiggyBank::OnTaskStarAnswer(engine::Handle<PiggyBank> panel, bool success) {
    if (!success) {
        // The claim stays made: the SDK refuses task stars beyond the day's three.
        MessageCtrl::ShowMessage(kRefusedMessage);
        return;
    }
    // A closed panel checks its jar when it opens again.
    if (panel && IsPlayable(*panel)) panel->CheckTaskStar();
}

// Counts a star directly, without a grant.
void PiggyBank::OnAddStar() {
    PropCtrl::AddTaskStar();
    CheckTaskStar();
}

int PiggyBank::StageOfRow(int rewardID) {
    for (int stage = 1; stage <= 2; ++stage) {
        if (kStageRewardIDs[stage - 1] == rewardID) return stage;
    }
    return -1;
}

// UpdatePig sets the idle state first, and the filling or breaking state chosen below replaces it.
// It also draws the texts before the stage flag changes, so they keep the breaking stage's amount
// during the display.
void PiggyBank::CheckTaskStar() {
    UpdatePig();
    const int stage = GetTaskStarID();
    if (stage <= 0) return;
    // Read before ClearTaskStar sets the counter to 0, because the grant carries this number. The
    // whole count goes: 7 stars at stage 1, which needs 6, leave 0.
    const int stars = PropCtrl::s_TaskStarAmount;
    if (stars < StarsNeeded(stage)) {
        PlayState(mainPigAni, kPigFilling);
        return;
    }
    PlayState(mainPigAni, kPigBreaking);
    SetShown(starMoneyText2, false);
    if (playBrokenPig) playBrokenPig();
    // The stage is paid and its stars spent in the grant's own durable commit; a refusal
    // gives both back (GrantRules).
    engine::Prefs::SetInt(kTaskRewardKeyPrefix + std::to_string(stage), 1);
    PropCtrl::ClearTaskStar();
    CompanySDKInterfaces::Statistics::Upload103Statistics(kStatFunID, kStatPiggyGet, std::to_string(stage), "", "");
    const engine::Handle<PiggyBank> self(this);
    GrantQueue::Enqueue(
        GrantQueue::kJarStage, kStageRewardIDs[stage - 1],
        [self, stage](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>&) {
            OnStageAnswer(self, stage, grant.state == GrantQueue::State::Credited);
        },
        stars);
    // The stage is passed on explicitly, as GetTaskStarID has moved past it by now. A panel that
    // is not on screen skips the display, but the menu still needs its redraw once the second
    // stage is taken.
    if (IsPlayable(*this)) {
        ShowStagePaid(stage);
    } else if (GetTaskStarID() < 0 && redrawMenu) {
        redrawMenu();
    }
}

void PiggyBank::OnStageAnswer(engine::Handle<PiggyBank> panel, int stage, bool success) {
    // Success needs nothing more: flag, stars and display were handled when the grant was queued.
    if (success) return;
    // Not paid: the stage and its stars are back, and the jar breaks again at the next chance.
    Log::printc("piggy bank: stage not paid", stage);
    MessageCtrl::ShowMessage(kNoNetworkMessage);
    if (panel) {
        if (panel->getMoneyObj) panel->getMoneyObj->SetActive(false);
        panel->UpdatePig();
        SetShown(panel->starMoneyText2, true);
    }
}

void PiggyBank::ShowStagePaid(int stage) {
    const std::string money = StageMoneyText(stage);
    if (getMoneyText) getMoneyText->text = money.empty() ? std::string() : "+" + money;
    if (getMoneyObj) getMoneyObj->SetActive(true);
    if (MoneyPanel::s_Instance && starMoneyText1) {
        MoneyPanel::s_Instance->FlyEffect(starMoneyText1->transform().position(), MoneyPanel::kEffectCash,
                                          kCollectSeconds);
    }
    StartRoutine(Collect());
}

engine::Routine PiggyBank::Collect() {
    co_await engine::WaitForSeconds(kCollectSeconds);
    if (getMoneyObj) getMoneyObj->SetActive(false);
    // Asked again after the wait, since a refusal in those 2 seconds gives the stage back and the
    // panel must then stay open. After stage 1, with no new stars, the jar goes on at "0/12".
    if (GetTaskStarID() == -1) {
        OnClose();
        co_return;
    }
    UpdageProgress();
    PlayState(mainPigAni, kPigIdle);
    SetShown(starMoneyText2, true);
}

// Brings back the banner that UpdateUI hid. Collect also ends here once both stages are paid.
void PiggyBank::OnClose() {
    gameObject().SetActive(false);
    if (AdCtrl::instance) AdCtrl::instance->ShowBannerAd(true);
    if (GetTaskStarID() == -1 && redrawMenu) redrawMenu();
}
