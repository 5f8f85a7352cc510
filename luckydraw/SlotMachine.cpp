/*
 * Runs a slot machine page from showing the plays left to paying out a finished spin. ResetGame
 * refreshes the labels and fetches the next reward row with its symbols; Spin then starts the
 * reels through DoSpin, at once or after a video. The last reel to stop calls CheckResult, whose
 * routine lights matches, opens the reward panel and returns to ResetGame. canSpin stays false
 * from DoSpin until the lights have been shown, and adState carries a video play across a hidden
 * page.
 */
#include "luckydraw/SlotMachine.h"

#include <string>

#include "ads/AdCtrl.h"
#include "economy/LDDataCtrl.h"
#include "economy/LDSoundCtrl.h"
#include "foundation/Log.h"
#include "host/CompanySDKInterfaces.h"
#include "luckydraw/CLHJItem.h"
#include "luckydraw/Column.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/VideoGatedPlay.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

namespace {

void Show(engine::Handle<engine::GameObject>& object, bool shown) {
    if (object.valid()) object->SetActive(shown);
}

template <class T>
void ShowWidget(engine::Handle<T>& widget, bool shown) {
    if (widget.valid()) widget->gameObject().SetActive(shown);
}

// Without a controller this gives 0, so ResetGame shows the countdown and Spin refuses.
int PlaysLeft() { return LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetLHJGameCount() : 0; }

}  // namespace

void SlotMachine::Awake() {
    _instance = this;
    if (startGameBtn.valid()) startGameBtn->onClick.AddListener([this] { Spin(); });
    if (helpBtn.valid()) helpBtn->onClick.AddListener([this] { ShowHelpInfo(); });
    if (closeHelpBtn.valid()) closeHelpBtn->onClick.AddListener([this] { CloseHelpInfo(); });
}

void SlotMachine::OnDestroy() {
    // Another instance may have registered since, so the pointer is cleared only while it still
    // names this one.
    if (_instance.get() == this) _instance = nullptr;
}

void SlotMachine::ResetGame() {
    if (machineAni.valid()) machineAni->SetEnabled(false);
    const int rest = PlaysLeft();
    if (useCountText.valid())
        useCountText->text = std::to_string(rest) + "/" + std::to_string(LuckyDrawCtrl::kDailyPlays);
    if (rest <= 0) {
        ShowWidget(nextTimeText, true);
        ShowWidget(useCountText, false);
        Show(GreyBtn, true);
        Show(watchAdText, false);
        Show(freeText, false);
        StartNextTimer();
    } else {
        ShowWidget(useCountText, true);
        ShowWidget(nextTimeText, false);
        Show(GreyBtn, false);
        ClearNextTimer();
        // Spin asks the same question of the same count, so the label agrees with what a press
        // will do.
        const bool video = LuckyDrawCtrl::IsLHJWatchAd(rest);
        Show(watchAdText, video);
        Show(freeText, !video);
    }
    ResetReward();
    // A play whose video ended while the page was hidden starts here, last, because the reels need
    // the symbols that ResetReward has just set.
    if (adState == 1) DoSpin();
}

void SlotMachine::ResetReward() {
    HideEffect();
    rewardID = LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetLHJRewardID() : -1;
    resultIconList = CLHJItem::GetRewardIconList(rewardID);
    for (size_t i = 0; i < columns.size() && i < resultIconList.size(); ++i) {
        if (!columns[i].valid()) continue;
        columns[i]->ResetGame();
        columns[i]->SetResult(resultIconList[i]);
    }
}

void SlotMachine::Spin() {
    if (rewardID < 0) return;
    adState = -1;
    const int rest = PlaysLeft();
    if (!canSpin || rest <= 0) return;
    if (!LuckyDrawCtrl::IsLHJWatchAd(rest)) {
        DoSpin();
        return;
    }
    PlayAfterVideo(*this, "slot machine", kStatVideo);
}

void SlotMachine::DoSpin() {
    // The video can end while the page is inactive; the play is then noted as adState 1, and
    // nothing is charged until ResetGame starts it.
    if (!gameObject().activeInHierarchy() && adState == 0) {
        adState = 1;
        return;
    }
    if (!canSpin || !LuckyDrawCtrl::sInstance) return;
    CompanySDKInterfaces::Statistics::Upload103Statistics(0, kStatPlay, "", "", "");
    adState = -1;
    if (machineAni.valid()) {
        machineAni->SetEnabled(true);
        machineAni->Play(kMachineState);
    }
    canSpin = false;
    if (LDSoundCtrl* sound = LDSoundCtrl::sInstance.get()) sound->StartSlot();
    LuckyDrawCtrl::sInstance->UseLHJGameCount();
    // The ready flags are all dropped before the first reel starts, so no reel turns while another
    // still counts as stopped from the previous play.
    for (engine::Handle<Column>& column : columns) {
        if (column.valid()) column->isReady = false;
    }
    for (engine::Handle<Column>& column : columns) {
        if (column.valid()) column->Spin();
    }
}

void SlotMachine::CheckResult() {
    HideEffect();
    StartRoutine(ResultRoutine());
}

void SlotMachine::ShowEffects(std::initializer_list<int> indices) {
    for (int index : indices) {
        if (index < static_cast<int>(rewardItemEffect.size())) Show(rewardItemEffect[static_cast<size_t>(index)], true);
    }
}

engine::Routine SlotMachine::ResultRoutine() {
    if (LDSoundCtrl* sound = LDSoundCtrl::sInstance.get()) {
        rewardID == LuckyDrawCtrl::kLhjForced ? sound->JacketPot() : sound->UnJacketPot();
    }
    // Without exactly three symbols, three different ones stand in, so no branch matches and
    // nothing lights up.
    const std::vector<int> r = resultIconList.size() == 3 ? resultIconList : std::vector<int>{0, 1, 2};
    // Symbols {4, 4, 2} light effects 1 and 3, {2, 4, 4} light 3 and 5, and {4, 2, 4} light 1 and
    // 5. Three alike light 0, 2 and 4 in turn over 0.9 seconds.
    if (r[0] == r[1] && r[1] == r[2]) {
        ShowEffects({0});
        co_await engine::WaitForSeconds(0.2);
        ShowEffects({2});
        co_await engine::WaitForSeconds(0.2);
        ShowEffects({4});
        co_await engine::WaitForSeconds(0.5);
    } else if (r[0] == r[1]) {
        ShowEffects({1, 3});
        co_await engine::WaitForSeconds(1);
    } else if (r[1] == r[2]) {
        ShowEffects({3, 5});
        co_await engine::WaitForSeconds(1);
    } else if (r[0] == r[2]) {
        ShowEffects({1, 5});
        co_await engine::WaitForSeconds(1);
    }
    // Must precede ResetGame, which may call DoSpin for a waiting video play. The panel also comes
    // first, since ResetReward overwrites rewardID.
    canSpin = true;
    if (LuckyDrawMenu* menu = LuckyDrawMenu::sInstance.get()) menu->ShowGetRewardPanel(rewardID);
    if (LuckyDrawCtrl::sInstance) LuckyDrawCtrl::sInstance->ClearLHJRewardID();
    ResetGame();
}

void SlotMachine::ShowHelpInfo() { Show(descriptionObject, true); }
void SlotMachine::CloseHelpInfo() { Show(descriptionObject, false); }

void SlotMachine::HideEffect() {
    for (engine::Handle<engine::GameObject>& effect : rewardItemEffect) Show(effect, false);
}

void SlotMachine::StartNextTimer() {
    if (nextTimeTimer.valid()) return;
    nextTimeTimer = InvokeRepeating(
        [this] {
            if (nextTimeText.valid()) nextTimeText->text = LDDataCtrl::GetLeftTimeStr();
            if (!LDDataCtrl::s_IsCheckRefresh) return;
            LDDataCtrl::s_IsCheckRefresh = false;
            // Stopped first, so ResetGame decides afresh: with plays left no timer remains,
            // without them StartNextTimer begins a new one.
            ClearNextTimer();
            // The new day's plays are there: show them at once rather than at the next visit.
            ResetGame();
        },
        0, kTimerSeconds);
}

void SlotMachine::ClearNextTimer() {
    if (!nextTimeTimer.valid()) return;
    CancelInvoke(nextTimeTimer);
    nextTimeTimer = {};
}
