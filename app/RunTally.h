#pragma once
// Counts what happened in a run of the game scene, by watching the level flow
// controller after every frame: levels won, levels lost for good, games over, stages
// passed and props counted into gates. Scene loads (restarts, the lucky draw) end the
// controller and a later one starts at the stored level; the tally goes on, and a
// level won in the frame its controller went is still counted.
#include <cstdint>

#include "platform/engine/Object.h"

class GameManager;
class ScoreCounter;

namespace app {

class RunTally {
public:
    // After each frame.
    void Observe();

    int levelStart() const { return levelStart_; }
    int level() const { return level_; }
    int levelsWon() const { return levelsWon_; }
    int gamesOver() const { return gamesOver_; }
    // A game over a revive undid ends no level; one left for a restart does.
    int levelsLost() const { return levelsLost_; }
    int levelsEnded() const { return levelsWon_ + levelsLost_; }
    int stagesPassed() const { return stagesPassed_; }
    int64_t propsCounted() const { return propsCounted_; }

    // The stage being played (1-based) and the gate ahead of it, or null.
    int stage() const;
    ScoreCounter* CurrentGate() const;

private:
    engine::Handle<GameManager> game_;
    int levelStart_ = 0;
    int level_ = 0;
    int stages_ = 0;
    int score_ = 0;
    bool overShown_ = false;
    int levelsWon_ = 0;
    int gamesOver_ = 0;
    int levelsLost_ = 0;
    int stagesPassed_ = 0;
    int64_t propsCounted_ = 0;
};

}  // namespace app
