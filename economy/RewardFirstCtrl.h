#pragma once
// The first-login reward panel: a money user whose balance has been read once is offered
// a welcome reward of 10 dollars (in the local currency), as reward row 102 on new
// installs and five grants of row 37 on older ones. The main menu offers it until the
// balance shows that it arrived ("first_only_reward2").
//
// Every grant is counted on its row as it is queued (a refusal gives the count back), so
// a later offer launches only the grants still missing, and once all of them are
// settled and counted the reward counts as arrived even when the balance no longer
// shows it (spent or cashed out).
#include <optional>
#include <string>

#include "host/RewardInCustomEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class RewardFirstCtrl : public engine::Component {
public:
    static constexpr const char* kArrivedKey = "first_only_reward2";
    static constexpr int kCashRewardID = 37;
    static constexpr int kCashLaunches = 5;
    static constexpr float kLaunchEverySeconds = 0.2f;
    static constexpr int kCoinRewardID = 102;
    static constexpr float kRewardDollars = 10;
    static constexpr float kCloseAfterSeconds = 1.2f;
    // What the balance must show for the reward to count as arrived.
    static constexpr float kArrivedDollars = 9.8f;
    static constexpr int kArrivedAboveCoins = 9999;
    static constexpr const char* kNoNetworkMessage = "Sorry.No network connection.\nPlease try later.";

    bool bClick = false;
    bool bAni = false;
    bool bMessage = false;

    // Set in the scene.
    engine::Handle<engine::Text> m_MoneyText;
    engine::Handle<engine::GameObject> effectObj;
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::GameObject> version1Part;
    engine::Handle<engine::GameObject> version2Part;

    // The row this install is paid with, and how many grants of it make the reward.
    static int RewardID();
    static int LaunchCount();
    // Every grant of the reward has been settled as credited.
    static bool IsAllGranted();
    static bool IsArrived();
    static void MarkArrived();

    void Awake() override;
    void OnClickOK();
    void OnClose();

private:
    void LaunchOnce(int rewardID);
    void OnAnswer(int rewardID, bool success);
    static void CheckArrival(int rewardID);
};
