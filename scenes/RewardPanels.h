#pragma once
// The reward panels of the game scene as scene data: the piggy bank with its daily
// tasks, and the first-login reward.
namespace engine {
class GameObject;
}

class GameManager;
class MainMenu;

namespace scenes {

inline constexpr const char* kPiggyBankPanelName = "Piggy Bank";
inline constexpr const char* kPiggyCloseButtonName = "Piggy Close Button";
// Task row n (1 to 3, top to bottom) is "Task Row n", its claim button "Task Claim n".
inline constexpr const char* kTaskRowName = "Task Row ";
inline constexpr const char* kTaskClaimButtonName = "Task Claim ";
inline constexpr const char* kFirstRewardPanelName = "First Reward";
inline constexpr const char* kFirstRewardOkButtonName = "First Reward OK Button";

void BuildPiggyBankPanel(engine::GameObject& canvas, GameManager& game, MainMenu& menu);
void BuildFirstRewardPanel(engine::GameObject& canvas, GameManager& game);

}  // namespace scenes
