#pragma once
// The finger of the lucky-draw bots: taps a widget by name after a moment to read the
// screen, lifts on the next frame, and presses and moves along a stroke.
#include <string>

#include "platform/engine/MathTypes.h"

namespace engine {
class Engine;
class PointerInput;
}  // namespace engine

namespace app {

class BotFinger {
public:
    static constexpr int kFinger = 0;
    static constexpr double kReadSeconds = 0.5;

    BotFinger(engine::Engine& engine, engine::PointerInput& pointer) : engine_(engine), pointer_(pointer) {}

    // Forgets a started wait and a finger left down (a new visit to the scene).
    void Reset() {
        waitSince_ = -1;
        lift_ = false;
    }
    void ForgetWait() { waitSince_ = -1; }
    // Lifts the finger a tap or a finished stroke left down; true when it did.
    bool LiftIfDown();
    // True when it pressed the widget or still waits to (kReadSeconds after the first
    // ask); false when no widget has that name.
    bool TapObjectNamed(const std::string& name);
    // True from a press until the lift on the next frame.
    bool isDown() const { return lift_; }
    // A press that stays down for a stroke.
    void Down(engine::Vector2 at);
    // Moves a pressed finger; the last move of a stroke lifts on the next frame.
    void Move(engine::Vector2 at, bool lastOfStroke);

private:
    engine::Engine& engine_;
    engine::PointerInput& pointer_;
    double waitSince_ = -1;
    bool lift_ = false;
    engine::Vector2 at_;
};

}  // namespace app
