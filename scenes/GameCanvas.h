#pragma once
// The user interface of the game scene on the 1080 x 1920 reference canvas: the
// full-screen touch area under everything, the main menu, the in-game panel, the start
// hint, and the panels that open over play.
#include <vector>

#include "platform/engine/Object.h"

namespace engine {
class Animator;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace engine

class GameManager;
class GameOverPanel;
class KeyUICtrl;
class OpenBoxCtrl;
class PiggyBank;
class Player;
class PlayerControl;
class RatingPanel;
class TiliPanel;
class UnLockCtrl;

namespace scenes {

inline constexpr const char* kCanvasName = "Canvas";
inline constexpr const char* kTouchAreaName = "Touch Area";
inline constexpr const char* kRestartButtonName = "No Thanks Button";
inline constexpr const char* kContinueButtonName = "Continue Button";
inline constexpr const char* kUnlockCloseButtonName = "Unlock Close Button";
inline constexpr const char* kWarningCloseButtonName = "Warning Close Button";

// Builds the canvas and wires the level flow controller's references to it; the
// buttons call the controller.
void BuildGameCanvas(engine::Engine& engine, GameManager& game, Player& player);

}  // namespace scenes
