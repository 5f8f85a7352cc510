#pragma once
// The treasure item on a road part: picked up once, it asks for a treasure reward row
// and has the cash-out SDK credit it.
#include <optional>

#include "host/RewardInCustomEvent.h"
#include "platform/engine/Component.h"

class TreItem : public engine::Component {
public:
    static constexpr float kFlyDelaySeconds = 0.5f;

    bool isGet = false;

    void OnGetKey();
    static void OnLaunchBack(bool bSuccess, const std::optional<RewardInCustomEvent>& reward);
};
