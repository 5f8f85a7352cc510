#pragma once
// The cash-out facade: asks the cash-out SDK in the host app to credit reward rows and
// caches the player's balances. Lives on the surviving scene object "BonanzaSDK".
#include <functional>
#include <optional>

#include "host/RewardInCustomEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class BonanzaSDK : public engine::Component {
public:
    // Called with (success, the answer's reward; none on failure).
    using LaunchAction = std::function<void(bool, const std::optional<RewardInCustomEvent>&)>;
    using UpdateAction = std::function<void(bool)>;

    // The facade, or null before it exists.
    static BonanzaSDK* Instance() { return s_Instance.get(); }

    // Asks the SDK to credit the event `sequence` (a reward row id).
    void LaunchEvent(int sequence, LaunchAction action);
    // Asks the SDK for fresh balances; `action` may be empty.
    void UpdateUserInfo(UpdateAction action);

    void Awake() override;
    void OnDestroy() override;

private:
    inline static engine::Handle<BonanzaSDK> s_Instance;
};
