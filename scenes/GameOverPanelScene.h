#pragma once
// Scene data of the game-over panel: the shade, its frame and title, the countdown
// ring with its digits and pointer, the money effect, and the revive and decline
// controls (named kContinueButtonName and kRestartButtonName in GameCanvas.h).
namespace engine {
class GameObject;
}
class GameManager;

namespace scenes {

void BuildGameOverPanel(engine::GameObject& canvas, GameManager& game);

}  // namespace scenes
