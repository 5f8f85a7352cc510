#pragma once
// The prize wheel page of the lucky-draw scene: ten spins a day, some unlocked by a
// rewarded video. Twenty sectors are dealt from eight tiers; the reward row is chosen
// before the wheel turns, and the spin is aimed at a sector of that row's tier: three
// or four whole turns and the rest, over four or five seconds on an easing curve, then
// a big or small win effect and the shared reward panel.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
class Text;
}  // namespace engine

class SpinWheel : public engine::Component {
public:
    static constexpr int itemMaxAmount = 20;
    static constexpr float kSectorRadius = 676;
    static constexpr float kStartSoundSeconds = 0.3f;
    static constexpr float kBigWinSeconds = 3;
    static constexpr float kSmallWinSeconds = 1;
    static constexpr float kTimerSeconds = 0.2f;
    static constexpr const char* kStatPlay = "zzp_play";
    static constexpr const char* kStatVideo = "zzp_video";

    using Curve = std::function<float(float)>;

    // Set by the scene.
    engine::Handle<engine::GameObject> spinningWheelTransform;
    engine::Handle<engine::GameObject> rewardItemObj;
    std::vector<std::shared_ptr<engine::Sprite>> rewardIcon;  // [0] cash, [1] coins
    std::vector<Curve> animationCurves;
    engine::Handle<engine::Button> startGameBtn;
    engine::Handle<engine::Text> useCountText;
    engine::Handle<engine::Text> nextTimeText;
    engine::Handle<engine::GameObject> GreyBtn;
    engine::Handle<engine::GameObject> watchAdText;
    engine::Handle<engine::GameObject> freeText;
    engine::Handle<engine::GameObject> smallRewardEffect;
    engine::Handle<engine::GameObject> bigRewardEffect;

    float anglePerItem = 18;
    std::vector<engine::Handle<engine::GameObject>> rewardItemList;
    std::vector<int> faceRewardList;
    int rewardID = -1;
    int resultIndex = 0;
    int itemNumber = 0;
    bool spinning = false;
    int adState = -1;  // -1 idle, 0 waiting for a video, 1 video done while hidden
    engine::InvokeHandle nextTimeTimer;
    // The running or last spin: where it ends and how long it turns.
    float targetAngle = 0;
    float spinSeconds = 0;

    void ResetGame();
    void Spin();
    void DoSpin();
    bool IsSpin() const { return spinning; }
    void OnInitGame();
    void ResetRewardItem();
    void ResetReward();
    // Shows the win effect and plays its sound; the seconds it lasts.
    float ShowRewardEffect();
    void PopGetReward();
    void StartNextTimer();
    void ClearNextTimer();
    // The wheel's turn, 0 to 360 degrees.
    float WheelAngle() const;

    void Awake() override;

private:
    engine::Routine SpinRoutine(float seconds, float target);
    void SetWheelAngle(float degrees);
};
