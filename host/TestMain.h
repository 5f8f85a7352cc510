#pragma once
// A debug panel beside the game (never in a player's run): the bridge's cached balances,
// redrawn at every update the bridge reports (it takes the standing listener), and the
// device clock's time, once a second.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
}

class TestMain : public engine::Component {
public:
    static constexpr float kClockSeconds = 1;

    engine::Handle<engine::Text> balanceText;
    engine::Handle<engine::Text> timeText;

    // "cash <flag><cash> coin <coin> country <country> rate <dollar rate> local <local rate> ok <success>"
    static std::string BalanceLine(bool success);
    void Start() override;

private:
    void ShowTime();
};
