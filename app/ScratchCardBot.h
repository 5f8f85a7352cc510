#pragma once
// The bot's hand in the scratch-card tab of the lucky-draw scene: it opens each of the
// day's free cards, rubs the mask away in strokes across it until the card pays, closes
// the reward panel and the card, and says when it has nothing left to do there. A
// card that does not pay within its strokes is closed (which pays it, as it was
// started), so a run always leaves the scene.
#include <vector>

#include "app/BotFinger.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Engine;
class PointerInput;
}  // namespace engine

class LuckyDrawMenu;

namespace app {

class ScratchCardBot {
public:
    static constexpr int kMaxStrokes = 12;
    // How far the finger moves in a frame along a stroke.
    static constexpr float kStepPixels = 40;
    // Seconds in the scene after which the bot stops opening cards.
    static constexpr double kGiveUpSeconds = 90;

    ScratchCardBot(engine::Engine& engine, engine::PointerInput& pointer);

    // Before each frame in the lucky-draw scene: true when it moved the finger or waits
    // for something, false when it has nothing (more) to do there.
    bool BeforeFrame(LuckyDrawMenu& menu);

private:
    void StartStroke();

    engine::Engine& engine_;
    BotFinger finger_;
    engine::Handle<LuckyDrawMenu> menu_;
    double sceneSince_ = 0;
    std::vector<engine::Vector2> stroke_;
    size_t strokeAt_ = 0;
    int strokes_ = 0;
    bool done_ = false;
};

}  // namespace app
