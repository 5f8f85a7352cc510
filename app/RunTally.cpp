#include "app/RunTally.h"

#include "core/GameManager.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/PropSpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "ui/GameOverPanel.h"

namespace app {

void RunTally::Observe() {
    GameManager* game = GameManager::instance.get();
    if (!game) {
        // The controller went with its scene (the lucky draw loads in the frame a level
        // is won): only a win raises the stored level.
        const int stored = engine::Prefs::GetInt(GameManager::kLevelKey, level_);
        if (level_ != 0 && stored > level_) {
            levelsWon_ += stored - level_;
            level_ = stored;
        }
        return;
    }
    if (game_.get() != game) {
        // A fresh scene: its controller starts at the stored level with no stages or score.
        // Only a win raises the stored level; a game over still shown when the last
        // controller went was a level lost (the restart).
        if (level_ != 0 && game->Level() > level_) {
            levelsWon_ += game->Level() - level_;
        } else if (level_ != 0 && overShown_) {
            ++levelsLost_;
        }
        game_ = game;
        stages_ = game->stagesCompleted;
        score_ = game->Score();
        level_ = game->Level();
        overShown_ = false;
        if (levelStart_ == 0) levelStart_ = level_;
    }
    if (game->Level() > level_) levelsWon_ += game->Level() - level_;
    level_ = game->Level();
    if (game->stagesCompleted > stages_) stagesPassed_ += game->stagesCompleted - stages_;
    stages_ = game->stagesCompleted;
    if (game->Score() > score_) propsCounted_ += game->Score() - score_;
    score_ = game->Score();
    const bool overShown = game->gameOverPanel && game->gameOverPanel->gameObject().activeInHierarchy();
    if (overShown && !overShown_) ++gamesOver_;
    overShown_ = overShown;
}

int RunTally::stage() const {
    const GameManager* game = game_.get();
    return game ? game->stagesCompleted + 1 : 0;
}

ScoreCounter* RunTally::CurrentGate() const {
    const GameManager* game = game_.get();
    if (!game || !game->levelGenerator) return nullptr;
    // The level's pieces: the opening piece, then one per stage.
    const auto& pieces = game->levelGenerator->levelPlatformList;
    // With 0 stages completed this picks piece 1, just past the opening piece; beyond the last
    // piece there is no gate.
    const size_t index = static_cast<size_t>(game->stagesCompleted) + 1;
    if (index >= pieces.size() || !pieces[index]) return nullptr;
    const auto* spawner = pieces[index]->GetComponent<PropSpawner>();
    return spawner ? spawner->scoreCounter.get() : nullptr;
}

}  // namespace app
