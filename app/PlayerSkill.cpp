/*
 * Turns one skill number into the bot's handicaps: how often it looks, how far its aim strays,
 * whether it chases, how fast it drags and how early it stops gathering. Each handicap fades to
 * nothing at skill 1, and only the aim and chase draws advance the random source.
 */
#include "app/PlayerSkill.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Keeps the bot's draws apart from the game's random source seeded with the same seed.
constexpr uint32_t kSeedSalt = 0x5b07c0deu;
}  // namespace

// skill_ is declared before lookFrames_, so the clamped value feeds it: skill 0.5 gives 1 + 10 =
// 11 frames per look.
PlayerSkill::PlayerSkill(double skill, uint32_t seed)
    : skill_(std::clamp(skill, 0.0, 1.0)),
      lookFrames_(1 + static_cast<int>(std::lround((1 - skill_) * (kSlowestLookFrames - 1)))),
      random_(seed ^ kSeedSalt) {}

bool PlayerSkill::LooksThisFrame() {
    if (framesToLook_ > 0) {
        --framesToLook_;
        return false;
    }
    framesToLook_ = lookFrames_ - 1;
    return true;
}

float PlayerSkill::AimWithError(float bestAim) {
    if (skill_ >= kBest) return bestAim;
    std::normal_distribution<float> error(0.0f, static_cast<float>(1 - skill_) * kWorstAimError);
    return bestAim + error(random_);
}

bool PlayerSkill::ChasesThisLook() {
    if (skill_ >= kBest) return true;
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    return draw(random_) >= (1 - skill_) * kMostIdleLooks;
}

float PlayerSkill::dragScale() const { return kSlowestDrag + (1 - kSlowestDrag) * static_cast<float>(skill_); }

int PlayerSkill::propsHeldBack() const { return static_cast<int>(std::lround((1 - skill_) * kFewestPropsGathered)); }

}  // namespace app
