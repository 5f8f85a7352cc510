#pragma once
// A debug panel beside the game (never in a player's run): one button per main reward
// row id, labelled "奖励 " and the id, that launches the row's cash-out event and logs
// the SDK's answer. The launch goes through the grant queue the layer above binds.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/RewardInCustomEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
}

class TestBonanza : public engine::Component {
public:
    static constexpr int kFirstId = 1;
    static constexpr int kLastId = 137;
    static constexpr const char* kLabelPrefix = "奖励 ";

    // Set by the scene: the button of row kFirstId + i at i.
    std::vector<engine::Handle<engine::Button>> buttons;
    // Answers (ok, the SDK's reward) to `done` once the grant of row `id` settled.
    using Done = std::function<void(bool, const std::optional<RewardInCustomEvent>&)>;
    std::function<void(int id, Done done)> launchGrant;
    // The answers so far, as logged: "奖励 <id> <ok> <type> <content>".
    std::vector<std::string> answers;

    static std::string Label(int id) { return kLabelPrefix + std::to_string(id); }
    void Launch(int id);
    void Start() override;
};
