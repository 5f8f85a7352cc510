#pragma once
// How well the autoplay bot plays, from 0 to 1. At 1 it plays at its best (and draws
// nothing at random). Lower skill plays like a weaker player: it looks at the road less
// often (a later reaction), aims with an error, drags slower, sometimes just holds its
// line instead of chasing props, and stops gathering props sooner before a gate. Its
// draws come from a random source of its own, seeded from the run's seed, so the game's
// own draws stay the same at every skill.
#include <cstdint>
#include <random>

namespace app {

class PlayerSkill {
public:
    static constexpr double kBest = 1.0;
    // At skill 0: a look every 21 frames (0.35 s), an aim error of 1.1 units (about a
    // third of the pusher's width), drags at 45 % of the best speed, half the looks spent
    // holding the line, and 6 props fewer gathered before each gate.
    static constexpr int kSlowestLookFrames = 21;
    static constexpr float kWorstAimError = 1.1f;
    static constexpr float kSlowestDrag = 0.45f;
    static constexpr double kMostIdleLooks = 0.5;
    static constexpr int kFewestPropsGathered = 6;

    explicit PlayerSkill(double skill = kBest, uint32_t seed = 1);

    double skill() const { return skill_; }
    // Whether the bot takes a new look at the road this frame (every frame at skill 1).
    bool LooksThisFrame();
    // The aim the bot steers to after a look: the best aim plus its error.
    float AimWithError(float bestAim);
    // Whether this look chases props; otherwise the bot holds its line.
    bool ChasesThisLook();
    float dragScale() const;
    // Props fewer than the best bot gathers beyond a gate's need (may go below the need).
    int propsHeldBack() const;

private:
    double skill_;
    int lookFrames_;
    int framesToLook_ = 0;
    std::mt19937 random_;
};

}  // namespace app
