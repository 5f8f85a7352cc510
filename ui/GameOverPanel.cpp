/*
 * Runs the countdown of the revive offer. UpdateUI resets the controls and starts
 * LeftTimeCountdown, which draws the start, then one ShowTick per 0.05 s, then the end state.
 * leftTimeTimer holds the running routine, so a redraw or disabling the panel can stop it.
 */
#include "ui/GameOverPanel.h"

#include <string>

#include "host/RunRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "ui/MenuFlow.h"

namespace {
void Show(const engine::Handle<engine::GameObject>& object, bool show) {
    if (object) object->SetActive(show);
}
}  // namespace

void GameOverPanel::UpdateUI() {
    // Stopping the old countdown first keeps two routines from writing the same ring and digits.
    ClearLeftTimer();
    const MenuFlow* game = MenuFlow::current.get();
    const bool tempt = RunRules::IsMoneyModel() && game && game->HasRewardAtLevel(game->Level());
    if (leftTimeText) leftTimeText->gameObject().SetActive(!tempt);
    Show(moneyEffectObj, tempt);
    // Undoes what an earlier countdown left: ShowTick reveals thanksBtn and ShowEnd hides
    // Continue.
    Show(thanksBtn, false);
    Show(Continue, true);
    leftTimeTimer = StartRoutine(LeftTimeCountdown());
}

void GameOverPanel::ClearLeftTimer() {
    if (!leftTimeTimer.valid()) return;
    StopRoutine(leftTimeTimer);
    leftTimeTimer = {};
}

// At tick 40 t is 2, so the progress image is 0.4 full and the circle is turned by -144 degrees.
// At tick 100 the digit's numerator is -1, which integer division truncates to 0.
void GameOverPanel::ShowTick(int tick) {
    const float t = static_cast<float>(tick) * kTickSeconds;
    if (tick >= kThanksAfterTicks) Show(thanksBtn, true);
    if (leftTimeProgressImage) leftTimeProgressImage->SetFillAmount(t / 5);
    if (leftTimeCircleImage) leftTimeCircleImage->transform().SetLocalEulerAngles({0, 0, -360 * t / 5});
    // The digits after the tick: 5 - t truncated (4 right after the first tick).
    if (leftTimeText) leftTimeText->text = std::to_string((kTicks - tick - 1) / kTicksPerSecond);
}

void GameOverPanel::ShowStart() {
    if (leftTimeProgressImage) leftTimeProgressImage->SetFillAmount(0);
    if (leftTimeCircleImage) leftTimeCircleImage->transform().SetLocalEulerAngles({0, 0, 0});
    if (leftTimeText) leftTimeText->text = std::to_string(kTicks / kTicksPerSecond);
}

void GameOverPanel::ShowEnd() {
    if (leftTimeProgressImage) leftTimeProgressImage->SetFillAmount(1);
    Show(Continue, false);
    // Only the handle is cleared: this runs inside the routine, which ends by itself right after.
    leftTimeTimer = {};
}

engine::Routine GameOverPanel::LeftTimeCountdown() {
    ShowStart();
    // Counted in whole ticks, so 2 s and 5 s fall on exact ticks.
    for (int tick = 0; tick <= kTicks; ++tick) {
        ShowTick(tick);
        // Tick 100 is followed by a wait too, so the full ring stays for one more step before
        // ShowEnd.
        co_await engine::WaitForSeconds(kTickSeconds);
    }
    ShowEnd();
}

// Passes each scene handle through the clone map; a new scene handle needs a line here too.
void GameOverPanel::RemapReferences(const engine::CloneMap& map) {
    leftTimeText = map.Map(leftTimeText);
    leftTimeProgressImage = map.Map(leftTimeProgressImage);
    leftTimeCircleImage = map.Map(leftTimeCircleImage);
    moneyEffectObj = map.Map(moneyEffectObj);
    thanksBtn = map.Map(thanksBtn);
    Continue = map.Map(Continue);
}
