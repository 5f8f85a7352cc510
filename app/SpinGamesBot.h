#pragma once
// The bot's hand on the slot machine and prize wheel tabs of the lucky-draw scene: it
// plays each game while it has plays left today, starting a play that needs a video
// only when a rewarded video is ready (and waits out the advert), closes each reward
// panel, and says when it has nothing left to do there, so the scratch cards and the
// way home come next.
#include <string>

#include "app/BotFinger.h"
#include "platform/engine/Object.h"

namespace engine {
class Engine;
class PointerInput;
}  // namespace engine

class LuckyDrawMenu;

namespace app {

class SpinGamesBot {
public:
    // How long the bot waits for a video to load before it leaves a game.
    static constexpr double kVideoWaitSeconds = 3;
    // Seconds in the scene after which the bot plays no more.
    static constexpr double kGiveUpSeconds = 240;
    // Taps on a start button that started nothing before the bot leaves that game.
    static constexpr int kMaxIdleTaps = 3;

    SpinGamesBot(engine::Engine& engine, engine::PointerInput& pointer);

    // Before each frame in the lucky-draw scene: true when it moved the finger or waits
    // for something, false when it has nothing (more) to do there.
    bool BeforeFrame(LuckyDrawMenu& menu);

    // Plays started by the bot in this process, per game.
    int slotPlays() const { return plays_[0]; }
    int wheelPlays() const { return plays_[1]; }

private:
    enum class Game { Slot = 0, Wheel = 1, Done = 2 };
    // True when it did something for the current game; false when that game is over.
    bool Play(LuckyDrawMenu& menu);
    void NextGame();

    engine::Engine& engine_;
    BotFinger finger_;
    engine::Handle<LuckyDrawMenu> menu_;
    Game game_ = Game::Slot;
    double sceneSince_ = 0;
    double videoWaitSince_ = -1;
    bool tapped_ = false;  // the start button was tapped; the play has not begun yet
    int idleTaps_ = 0;
    int playsLeftAtTap_ = 0;
    int plays_[2] = {0, 0};
};

}  // namespace app
