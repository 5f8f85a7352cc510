#pragma once
// The lucky-draw scene's reward panel: shows a win, credits it through the cash-out
// service and counts it in the lucky-draw store. A win reads as paid only once the
// service has answered that it credited it. Until then the win is kept in the store as
// pending, so a restart in between neither loses it nor pays it twice: at the next
// start a pending win that the account shows is settled, any other is launched again,
// and one the service refuses is released (its count given back).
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
    static constexpr const char* kPendingKey = "ld_pending_rewards";
    static constexpr const char* kShowState = "GetReward";
    static constexpr const char* kCreditingText = "Crediting...";
    static constexpr const char* kPaidText = "Paid";
    static constexpr const char* kRefusedText = "Not credited.\nPlease try later.";
    static constexpr float kReadyPollSeconds = 0.5f;
    static constexpr double kBalanceTolerance = 0.005;

    // A win not yet answered. `before` is the balance of its type (cash in the shown
    // currency, or coins) just before its launch; `amount` what it credits in that unit.
    // Wins are launched one at a time, oldest first, and only while the service is ready.
    struct PendingReward {
        int rewardID = 0;
        int type = 1;
        double amount = 0;
        double before = -1;  // -1: not launched yet
        int serial = 0;      // which showing it came from
    };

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

    // The wins launched and not answered, oldest first (from the store).
    static std::vector<PendingReward> LoadPending();
    // Launches the oldest pending win when the service is ready and no answer is awaited
    // (retrying every half second while it is not ready). The first time in a run it
    // first settles an earlier run's launched win: dropped when the account shows it.
    static void ResolvePendingRewards();
    // Process-wide state back to its start, for the next run in this process.
    static void ResetStatics();

private:
    static void SavePending(const std::vector<PendingReward>& list);
    static double Balance(int type);
    static void OnAnswer(bool bSuccess);
    void ShowStatus(const std::string& text);

    bool paid_ = false;
    int shownSerial_ = 0;
    inline static bool s_Awaiting = false;
    inline static bool s_RetryScheduled = false;
    inline static bool s_EarlierRunChecked = false;
    inline static int s_Serial = 0;
};
