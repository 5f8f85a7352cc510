#pragma once
// The lucky-draw scene's reward panel: shows a win, counts it in the lucky-draw store and
// credits it through the grant queue. The count and the grant are saved durably before
// the win shows; the panel reads "Paid" once the SDK credited it and "Not paid" when it
// refused (the count given back). After a restart the queue settles or relaunches it.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

class LDGetRewardPanel : public engine::Component {
public:
    static constexpr const char* kShowState = "GetReward";
    static constexpr const char* kCreditingText = "Crediting...";
    static constexpr const char* kPaidText = "Paid";
    static constexpr const char* kRefusedText = "Not paid";

    inline static engine::Handle<LDGetRewardPanel> sInstance;

    // Set by the scene.
    engine::Handle<engine::GameObject> mainObj;
    engine::Handle<engine::GameObject> moneyPart;
    engine::Handle<engine::GameObject> coinPart;
    engine::Handle<engine::GameObject> moneyDigit;
    engine::Handle<engine::GameObject> coinDigit;
    engine::Handle<engine::Animator> mainAni;
    engine::Handle<engine::Button> okBtn;
    engine::Handle<engine::Text> statusText;
    // Draws a number in a digit object (the scene's digit pictures).
    std::function<void(engine::GameObject& digit, float value)> showNumber;

    int rewardType = 1;

    void ShowReward(int rewardID, int type, float value);
    void OnClickOk();
    bool IsShown() const;
    // The answer for the win on show has come and credited it.
    bool IsPaid() const { return paid_; }

    void Awake() override;
    void OnDestroy() override;

    // Process-wide state back to its start, for the next run in this process.
    static void ResetStatics();

private:
    void ShowWin(int rewardID, int type, float value);
    void ShowStatus(const std::string& text);

    bool paid_ = false;
    int shownGrant_ = 0;
};
