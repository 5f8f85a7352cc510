#pragma once
// The money panels as scene data: the game scene's panel at the top of its canvas, and
// the lucky-draw scene's panel, ready for that scene's canvas.
namespace engine {
class GameObject;
}
class LDMoneyPanel;
class MoneyPanel;

namespace scenes {

inline constexpr const char* kMoneyPanelName = "Money Panel";
inline constexpr const char* kMoneyButtonName = "Money Button";
inline constexpr const char* kCoinButtonName = "Coin Button";
inline constexpr const char* kLDMoneyPanelName = "LD Money Panel";

MoneyPanel& BuildMoneyPanel(engine::GameObject& canvas);
LDMoneyPanel& BuildLDMoneyPanel(engine::GameObject& canvas);

}  // namespace scenes
