#pragma once
// The story of a run, level by level, told by watching the level flow controller and
// the screen after every frame: one entry per level played (its result, its game time,
// and per gate what it needed, what it counted and whether a revive filled it), and the
// events as they happen (level won, game over, revive, a panel or overlay opened, the
// scene changed) as lines for the progress output.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

class GameManager;
namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace render {
class Overlay;
}

namespace app {

class LevelLog {
public:
    struct Gate {
        int needed = 0;
        int counted = 0;
        bool revived = false;
        double failedAt = -1;  // game seconds of the run when the game-over panel showed
    };
    struct Level {
        int level = 0;
        std::string result;  // "won", "lost", or "quit" for the one the run ended in
        double startSeconds = 0;
        double endSeconds = 0;
        std::vector<Gate> gates;
    };

    // `overlays` (may be null) are watched for opening.
    explicit LevelLog(const engine::Engine& engine, const std::vector<render::Overlay*>* overlays = nullptr);

    // After each frame.
    void Observe();
    // Lines for the events since the last call ("t=12.3s level 1 won"), in order.
    std::vector<std::string> TakeEvents();
    // Closes the level being played as "quit".
    void Finish();

    const std::vector<Level>& levels() const { return levels_; }
    int levelsWon() const { return won_; }
    int levelsLost() const { return lost_; }
    // Game time of the last level's end (or of the start).
    double lastEndSeconds() const { return lastEnd_; }
    // The paths of the open panels (direct children of a root canvas that hold other
    // objects), the one opened last first.
    std::vector<std::string> OpenPanels() const;

    // [{"level": 1, "result": "won", "game_seconds": 41.2, "gates": [{"needed": 20,
    // "counted": 23, "revived": false}, ...]}, ...]; a gate that ended the attempt or
    // was revived also has "failed_at", the game time the game-over panel showed.
    nlohmann::json ToJson() const;

private:
    struct Watched {
        engine::Handle<engine::GameObject> object;
        std::string path;
        bool open = false;
    };
    void Event(const std::string& text);
    void BeginLevel(int level);
    void EndLevel(const char* result);
    void WatchPanels();
    void RefreshPanels();
    void ObserveGame(GameManager& game);

    const engine::Engine& engine_;
    const std::vector<render::Overlay*>* overlays_;
    engine::Handle<GameManager> game_;
    std::vector<Level> levels_;
    bool playing_ = false;
    bool overShown_ = false;
    int stages_ = 0;
    int won_ = 0;
    int lost_ = 0;
    double lastEnd_ = 0;
    std::string scene_;
    std::vector<Watched> panels_;
    std::vector<std::string> openOrder_;
    std::vector<bool> overlayShown_;
    uint64_t panelsFrame_ = 0;
    std::vector<std::string> events_;
};

}  // namespace app
