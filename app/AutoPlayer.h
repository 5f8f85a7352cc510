#pragma once
// A bot that plays the game scene as a finger would: it drags on the touch area to start
// and to drive on from a start line, steers by horizontal drags towards the props ahead
// while keeping the pile in its pusher on the road, taps the unlock panel's close
// button, closes the help, rating and spent-rows warning panels, opens the treasure grid's boxes, claims
// the welcome reward and the finished daily tasks (opening the piggy bank from the menu
// when one waits), takes stamina for a video when it runs out, and on game over taps
// the game-over panel's restart button. In the lucky-draw scene it scratches the day's
// free cards, then taps Home. It never moves the
// vehicle itself and draws nothing from the game's random source, so a seed still fixes
// the whole run.
#include <string>

#include "app/LaunchOptions.h"
#include "app/PlayerSkill.h"
#include "app/ScratchCardBot.h"
#include "app/SpinGamesBot.h"
#include "platform/engine/MathTypes.h"

namespace engine {
class Engine;
class GameObject;
class PointerInput;
}  // namespace engine

class GameManager;
class PiggyBank;
class Player;

namespace app {

class AutoPlayer {
public:
    static constexpr int kFinger = 0;
    // Where the finger goes down: the middle of the lower screen, over the touch area.
    static constexpr engine::Vector2 kRest{540, 600};
    static constexpr float kEdgeMargin = 90;
    // Screen pixels per unit of sideways travel (a drag of 100 px steers by one unit).
    static constexpr float kPixelsPerUnit = 100;
    // Fastest sideways drag, pixels per frame, free and with a pile in the pusher.
    static constexpr float kMaxDragPerFrame = 7;
    static constexpr float kMaxDragWithPile = 4;
    // Far enough from a press for the touch area to see a drag begin.
    static constexpr float kNudge = 12;
    // A player reads a panel for this long before tapping it.
    static constexpr double kReadSeconds = 1.5;
    // Sideways limit of the vehicle's aim, clear of the road's edges with its pusher.
    static constexpr float kAimLimit = 2.6f;
    static constexpr float kLookAhead = 16;
    // Props shoved ahead of the pusher line up this far beyond its wings.
    static constexpr float kTrainLength = 6;
    static constexpr float kSidewaysCost = 2.5f;
    static constexpr float kSidewaysCostWithPile = 6;
    // Props beyond what the gate needs before the bot stops chasing more.
    static constexpr int kSpareProps = 3;
    static constexpr float kFramesPerSecond = 60;
    // Holds its line this close to a gate so the pile goes in straight.
    static constexpr float kStraightBeforeGate = 5;

    AutoPlayer(engine::Engine& engine, engine::PointerInput& pointer, PlayerSkill skill = PlayerSkill());

    // Before each frame: queues this frame's finger events.
    void BeforeFrame();
    // Lifts the bot's finger, so a script can press (there is only one finger).
    void Yield();
    // What the bot does at the game-over panel (by default it watches the video).
    void SetRevive(ReviveChoice choice) { revive_ = choice; }

private:
    bool HandlePanels(GameManager& game);
    // At the game-over panel: the revive once (when watching), else the decline.
    const char* ReviveButton(const GameManager& game);
    // In the piggy bank: a claim button of a finished task, else the close button.
    const char* PiggyBankButton(const PiggyBank& piggy);
    void TapWhenRead(const char* buttonName);
    void Nudge();
    void Steer(const Player& player);
    float AimX(const Player& player, bool& pile) const;
    void Press(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Lift();

    engine::Engine& engine_;
    engine::PointerInput& pointer_;
    bool down_ = false;
    bool dragging_ = false;
    bool tapping_ = false;
    ReviveChoice revive_ = ReviveChoice::Watch;
    bool reviveAsked_ = false;  // the revive was tapped at this game over
    engine::Vector2 finger_;
    engine::Vector2 press_;
    double panelSince_ = -1;
    float nudgeSign_ = 1;
    PlayerSkill skill_;
    ScratchCardBot scratchCards_;
    SpinGamesBot spinGames_;
    // What the last look at the road decided: where to steer, with a pile or not, and
    // whether that look chases props at all.
    float aim_ = 0;
    bool pile_ = false;
    bool chase_ = true;
    std::string gridButton_;  // the treasure-grid widget being tapped
};

}  // namespace app
