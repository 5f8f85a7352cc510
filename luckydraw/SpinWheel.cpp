/*
 * Deals reward tiers onto a ring of sectors and turns the wheel to a sector that shows a reward
 * chosen beforehand. Awake builds and fills the sectors; ResetGame then updates the labels and
 * lets ResetReward pick the row and the sector to stop at. Spin leads to DoSpin, directly or after
 * a video, which charges the play and starts SpinRoutine. That routine turns the wheel, shows the
 * effect and the reward panel, then calls ResetGame for the next play. spinning blocks a second
 * start meanwhile, and adState remembers a video play that finished while the page was hidden.
 */
#include "luckydraw/SpinWheel.h"

#include <cmath>
#include <numbers>
#include <string>

#include "ads/AdCtrl.h"
#include "economy/LDDataCtrl.h"
#include "economy/LDSoundCtrl.h"
#include "foundation/Log.h"
#include "foundation/NumberFormats.h"
#include "host/CompanySDKInterfaces.h"
#include "luckydraw/CZZPItem.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "luckydraw/VideoGatedPlay.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

namespace {

void Show(engine::Handle<engine::GameObject>& object, bool shown) {
    if (object.valid()) object->SetActive(shown);
}

template <class T>
void ShowWidget(engine::Handle<T>& widget, bool shown) {
    if (widget.valid()) widget->gameObject().SetActive(shown);
}

int SpinsLeft() { return LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetZZPGameCount() : 0; }

bool IsBigWin(int rewardID) { return rewardID == 73 || rewardID == 74; }

}  // namespace

void SpinWheel::Awake() {
    // Built once, when the page first runs.
    spinning = false;
    anglePerItem = 360.0f / itemMaxAmount;
    if (startGameBtn.valid()) startGameBtn->onClick.AddListener([this] { Spin(); });
    // The order matters: ResetRewardItem writes to the sectors built here, and ResetGame searches
    // the faces it dealt.
    OnInitGame();
    ResetRewardItem();
    ResetGame();
}

void SpinWheel::OnInitGame() {
    if (!rewardItemObj.valid() || !spinningWheelTransform.valid()) return;
    rewardItemObj->SetActive(false);
    engine::Engine& engine = gameObject().engine();
    // Counts from the list's size, so a second call adds no sectors.
    while (static_cast<int>(rewardItemList.size()) < itemMaxAmount) {
        const int i = static_cast<int>(rewardItemList.size());
        engine::GameObject& sector = engine.Clone(*rewardItemObj, &spinningWheelTransform->transform());
        sector.name = "Wheel Sector " + std::to_string(i);
        const float a = anglePerItem * static_cast<float>(i);
        const float radians = a * static_cast<float>(std::numbers::pi) / 180;
        // Sector 0 sits at (0, -676) without a turn; sector 5, at 90 degrees, sits at (676, 0) and
        // is itself turned by 90.
        sector.transform().SetLocalPosition({kSectorRadius * std::sin(radians), -kSectorRadius * std::cos(radians), 0});
        sector.transform().SetLocalEulerAngles({0, 0, a});
        sector.transform().SetLocalScale({1, 1, 1});
        sector.SetActive(true);
        if (auto* label = sector.GetComponentInChildren<engine::Text>(true)) label->text = std::to_string(i + 1);
        rewardItemList.emplace_back(&sector);
    }
}

void SpinWheel::ResetRewardItem() {
    faceRewardList = CZZPItem::GetRandomList();
    for (size_t i = 0; i < rewardItemList.size() && i < faceRewardList.size(); ++i) {
        if (!rewardItemList[i].valid()) continue;
        const CZZPItem& tier = CZZPItem::ZZPItemList[static_cast<size_t>(faceRewardList[i])];
        if (auto* icon = rewardItemList[i]->GetComponentInChildren<engine::Image>(true)) {
            const size_t which = tier.type == 1 ? 0 : 1;
            if (which < rewardIcon.size()) icon->sprite = rewardIcon[which];
        }
        if (auto* label = rewardItemList[i]->GetComponentInChildren<engine::Text>(true)) {
            label->text = foundation::NumberFormats::Shortest(tier.value);
        }
    }
}

void SpinWheel::ResetGame() {
    const int rest = SpinsLeft();
    if (useCountText.valid())
        useCountText->text = std::to_string(rest) + "/" + std::to_string(LuckyDrawCtrl::kDailyPlays);
    if (rest < 1) {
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
        const bool video = LuckyDrawCtrl::IsZZPWatchAd(rest);
        Show(watchAdText, video);
        Show(freeText, !video);
    }
    ResetReward();
    if (adState == 1) DoSpin();
}

void SpinWheel::ResetReward() {
    rewardID = LuckyDrawCtrl::sInstance ? LuckyDrawCtrl::sInstance->GetZZPRewardID() : -1;
    const int face = CZZPItem::GetRewardFaceID(rewardID);
    std::vector<int> matching;
    for (size_t i = 0; i < faceRewardList.size(); ++i) {
        if (faceRewardList[i] == face) matching.push_back(static_cast<int>(i));
    }
    // If the row's face was dealt to sectors 2, 9 and 15, one of these is drawn at random; if to
    // none, any sector may be. Range leaves out its upper bound, so the index stays inside the
    // list.
    resultIndex = matching.empty()
                      ? engine::Random::Range(0, itemMaxAmount)
                      : matching[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(matching.size())))];
    Show(smallRewardEffect, false);
    Show(bigRewardEffect, false);
}

void SpinWheel::Spin() {
    if (rewardID < 0 || spinning) return;
    adState = -1;
    const int rest = SpinsLeft();
    if (rest < 1) return;
    if (!LuckyDrawCtrl::IsZZPWatchAd(rest)) {
        DoSpin();
        return;
    }
    PlayAfterVideo(*this, "prize wheel", kStatVideo);
}

void SpinWheel::DoSpin() {
    // With the page hidden no spin is charged or started; adState 1 makes the next ResetGame call
    // this method again.
    if (!gameObject().activeInHierarchy() && adState == 0) {
        adState = 1;
        return;
    }
    if (spinning || !LuckyDrawCtrl::sInstance) return;
    adState = -1;
    CompanySDKInterfaces::Statistics::Upload103Statistics(0, kStatPlay, "", "", "");
    itemNumber = resultIndex;
    LuckyDrawCtrl::sInstance->UseZZPGameCount();
    const int turns = engine::Random::Range(3, 5);
    spinSeconds = static_cast<float>(engine::Random::Range(4, 6));
    // An absolute angle, not the distance to turn. With turns 3 and sector 5 it is 1440 - 90 =
    // 1350, which is 270 past whole turns; added to the sector's own 90 degrees that makes 360,
    // the place of sector 0. The extra turn keeps the target at 1098 or more, above any start
    // angle.
    targetAngle = static_cast<float>((turns + 1) * 360) - anglePerItem * static_cast<float>(itemNumber);
    spinning = true;
    StartRoutine(SpinRoutine(spinSeconds, targetAngle));
}

float SpinWheel::WheelAngle() const {
    if (!spinningWheelTransform.valid()) return 0;
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    float angle = std::fmod(spinningWheelTransform->transform().localEulerAngles().z, 360.0f);
    if (angle < 0) angle += 360;
    return angle;
}

void SpinWheel::SetWheelAngle(float degrees) {
    if (spinningWheelTransform.valid()) spinningWheelTransform->transform().SetLocalEulerAngles({0, 0, degrees});
}

engine::Routine SpinWheel::SpinRoutine(float seconds, float target) {
    LDSoundCtrl* sound = LDSoundCtrl::sInstance.get();
    if (sound) sound->SpinStart();
    const float start = WheelAngle();
    // From a wheel resting at 270, a target of 1350 gives a sweep of 1080, three whole turns.
    const float sweep = target - start;
    const Curve curve =
        animationCurves.empty()
            ? Curve([](float x) { return x; })
            : animationCurves[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(animationCurves.size())))];
    co_await engine::WaitForSeconds(kStartSoundSeconds);
    // Looked up again after each wait, because the controller may have gone in the meantime.
    if ((sound = LDSoundCtrl::sInstance.get())) sound->Spin();
    float timer = 0;
    // The fraction given to the curve stays below 1, so the end position is not left to the curve
    // but set after the loop.
    while (timer < seconds) {
        SetWheelAngle(start + sweep * curve(timer / seconds));
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
    // Exactly the target: the chosen sector rests where sector 0 was drawn.
    SetWheelAngle(start + sweep);
    if ((sound = LDSoundCtrl::sInstance.get())) sound->SpinStop();
    // The effect returns how long it lasts, 3 seconds or 1, and the wheel stays locked until it is
    // over.
    co_await engine::WaitForSeconds(ShowRewardEffect());
    // Cleared before ResetGame, which may start a waiting video play that DoSpin would refuse
    // while this is true.
    spinning = false;
    // Only the controller's row is cleared; rewardID keeps the old one for PopGetReward until
    // ResetGame fetches the next.
    if (LuckyDrawCtrl::sInstance) LuckyDrawCtrl::sInstance->ClearZZPRewardID();
    PopGetReward();
    ResetGame();
}

float SpinWheel::ShowRewardEffect() {
    LDSoundCtrl* sound = LDSoundCtrl::sInstance.get();
    if (IsBigWin(rewardID)) {
        Show(bigRewardEffect, true);
        if (sound) sound->JacketPot();
        return kBigWinSeconds;
    }
    Show(smallRewardEffect, true);
    if (sound) sound->UnJacketPot();
    return kSmallWinSeconds;
}

void SpinWheel::PopGetReward() {
    if (LuckyDrawMenu* menu = LuckyDrawMenu::sInstance.get()) menu->ShowGetRewardPanel(rewardID);
}

void SpinWheel::StartNextTimer() {
    // ResetGame can come here repeatedly while no spins are left; a running countdown is kept
    // rather than doubled.
    if (nextTimeTimer.valid()) return;
    nextTimeTimer = InvokeRepeating(
        [this] {
            if (nextTimeText.valid()) nextTimeText->text = LDDataCtrl::GetLeftTimeStr();
            if (!LDDataCtrl::s_IsCheckRefresh) return;
            LDDataCtrl::s_IsCheckRefresh = false;
            ClearNextTimer();
            ResetGame();
        },
        0, kTimerSeconds);
}

void SpinWheel::ClearNextTimer() {
    if (!nextTimeTimer.valid()) return;
    CancelInvoke(nextTimeTimer);
    nextTimeTimer = {};
}
