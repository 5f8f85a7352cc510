#pragma once
// A debug panel beside the game (never in a player's run): one button per main reward
// row id, labelled "奖励 " and the id, that launches the row's cash-out event and logs
// the SDK's answer.
#include <string>
#include <vector>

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
    // The answers so far, as logged: "奖励 <id> <ok> <type> <content>".
    std::vector<std::string> answers;

    static std::string Label(int id) { return kLabelPrefix + std::to_string(id); }
    void Launch(int id);
    void Start() override;
};
