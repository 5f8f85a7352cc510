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
inline constexpr const char* kSlotPageName = "Slot Machine Page";
inline constexpr const char* kSlotSpinButtonName = "Slot Spin Button";
inline constexpr const char* kSlotGreyButtonName = "Slot Grey Button";
inline constexpr const char* kSlotNextTimeName = "Slot Next Time";
inline constexpr const char* kSlotUseCountName = "Slot Use Count";
inline constexpr const char* kSlotHelpButtonName = "Slot Help Button";
inline constexpr const char* kSlotHelpCloseName = "Slot Help Close Button";
inline constexpr const char* kWheelPageName = "Prize Wheel Page";
inline constexpr const char* kWheelName = "Prize Wheel";
inline constexpr const char* kWheelSpinButtonName = "Wheel Spin Button";
inline constexpr const char* kWheelGreyButtonName = "Wheel Grey Button";
inline constexpr const char* kWheelNextTimeName = "Wheel Next Time";
inline constexpr const char* kWheelUseCountName = "Wheel Use Count";
inline constexpr const char* kWheelSmallWinName = "Wheel Small Win";
inline constexpr const char* kWheelBigWinName = "Wheel Big Win";

// The pictures (LDResCtrl) and sounds (LDSoundCtrl) of the scene, on one object.
void BuildLuckyDrawResources(engine::GameObject& parent);
// The reward panel, hidden, over everything built before it under `parent`.
LDGetRewardPanel& BuildLuckyDrawRewardPanel(engine::GameObject& parent);
// A number drawn with the digit pictures, left to right from the object's centre line:
// the old children are removed and one image per character is made.
void ShowDigits(engine::GameObject& digit, float value);
// The slot machine's page under the menu's object, hidden.
SlotMachine& BuildSlotMachinePage(engine::GameObject& menuObject);
// The prize wheel's page under the menu's object, hidden.
SpinWheel& BuildPrizeWheelPage(engine::GameObject& menuObject);

}  // namespace scenes
