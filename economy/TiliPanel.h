#pragma once
// The stamina panel, shown when play cannot start for want of stamina: the countdown
// to the next refill, a rewarded video for 10 points, and a close control.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

class TiliPanel : public engine::Component {
public:
    static constexpr float kCountdownSeconds = 0.2f;
    static constexpr int kVideoPoints = 10;
    static constexpr const char* kStatWatchAd = "hauler_power_click";

    engine::Handle<engine::Text> refreshTiliText;
    engine::Handle<engine::Button> adBtn;
    engine::Handle<engine::Button> closeBtn;
    engine::RoutineHandle refreshTiliTimer;

    // Wires the buttons to the panel; the scene data calls it once the fields are set.
    void BindButtons();

    // Starts (or restarts) the panel's countdown.
    void RefreshTili();
    // "MM:SS" of the seconds within the hour.
    static std::string GetLeftTimeStr(int restSecond);

    void OnClickWatchAd();
    void OnClickWatchAdSuccess();
    void OnClickClose();

private:
    engine::Routine Countdown();
    void Close();
};
