#pragma once
// The parts of the lucky-draw scene beside its menu: the shared reward panel, the
// scene's pictures and sounds, and the two spinning games' pages.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"

class LDGetRewardPanel;
class SlotMachine;
class SpinWheel;

namespace scenes {

inline constexpr const char* kLuckyDrawRewardPanelName = "LD Reward Panel";
inline constexpr const char* kLuckyDrawRewardOkName = "LD Reward OK";

// The pictures (LDResCtrl) and sounds (LDSoundCtrl) of the scene, on one object.
void BuildLuckyDrawResources(engine::GameObject& parent);
// The reward panel, hidden, over everything built before it under `parent`.
LDGetRewardPanel& BuildLuckyDrawRewardPanel(engine::GameObject& parent);
// A number drawn with the digit pictures, left to right from the object's centre line:
// the old children are removed and one image per character is made.
void ShowDigits(engine::GameObject& digit, float value);

}  // namespace scenes
