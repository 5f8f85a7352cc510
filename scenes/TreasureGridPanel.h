#pragma once
// The scene data of the treasure grid (nine boxes, the jackpot banner, the grid's own
// keys, the advert and close buttons, the stand-in boxes of the preview) and of the
// in-level key display with its flying key.
#include <string>

namespace engine {
class GameObject;
}

class GameManager;

namespace scenes {

inline constexpr const char* kOpenBoxPanelName = "Open Box Panel";
inline constexpr const char* kBoxWatchAdButtonName = "Box Watch Ad Button";
inline constexpr const char* kBoxThanksButtonName = "Box Thanks Button";
inline constexpr const char* kBoxOkButtonName = "Box OK Button";
inline constexpr const char* kKeyDisplayName = "Key Display";

// "Treasure Box 1" to "Treasure Box 9", row by row from the top left.
std::string TreasureBoxName(int index);

void BuildOpenBoxPanel(engine::GameObject& canvas, GameManager& game);
void BuildKeyDisplay(engine::GameObject& gamePanel, GameManager& game);

}  // namespace scenes
