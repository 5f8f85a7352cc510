/*
 * Compares the engine's state after a frame with what was remembered from the frame before, and
 * turns the differences into level entries and event lines. Observe drives it: the scene first,
 * then the level controller, the panels and the overlays. The playing flag says whether the last
 * level entry is still open, and the game-over flag decides whether a vanished or replaced
 * controller means a loss. Event lines pile up until they are taken. Finish belongs after the last
 * Observe, since it may remove the entry Observe relies on.
 */
#include "app/LevelLog.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/PropSpawner.h"
#include "gameplay/ScoreCounter.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/render/Overlay.h"
#include "ui/GameOverPanel.h"

namespace app {

namespace {

// Panels are re-read this often too, for canvases made after a scene began.
constexpr uint64_t kPanelRefreshFrames = 60;

// With no stages completed this reads piece 1, as piece 0 is the opening. Past the last piece it
// gives null, and the caller then keeps the gate figures it has.
const ScoreCounter* GateAhead(const GameManager& game) {
    if (!game.levelGenerator) return nullptr;
    // The level's pieces: the opening piece, then one per stage.
    const auto& pieces = game.levelGenerator->levelPlatformList;
    const size_t index = static_cast<size_t>(game.stagesCompleted) + 1;
    if (index >= pieces.size() || !pieces[index]) return nullptr;
    const auto* spawner = pieces[index]->GetComponent<PropSpawner>();
    return spawner ? spawner->scoreCounter.get() : nullptr;
}

std::string PathOf(const engine::GameObject& object) {
    const engine::Transform* parent = object.transform().parent();
    return parent ? PathOf(parent->gameObject()) + "/" + object.name : object.name;
}

}  // namespace

// Both the engine and the overlay list are kept by address, so they must outlive the log.
LevelLog::LevelLog(const engine::Engine& engine, const std::vector<render::Overlay*>* overlays)
    : engine_(engine), overlays_(overlays) {}

void LevelLog::Event(const std::string& text) {
    events_.push_back(fmt::format("t={:.1f}s frame={} {}\n", engine_.frameTime(), engine_.frameCount(), text));
}

// The end time starts equal to the start time, so an entry still open shows a length of zero.
void LevelLog::BeginLevel(int level) {
    levels_.push_back({level, "", engine_.frameTime(), engine_.frameTime(), {}});
    playing_ = true;
}

// Does nothing when no level is open, so a second call can't count a result twice. A "quit"
// changes neither the counters nor the last end time.
void LevelLog::EndLevel(const char* result) {
    if (!playing_) return;
    Level& current = levels_.back();
    current.result = result;
    current.endSeconds = engine_.frameTime();
    playing_ = false;
    if (current.result == "won") ++won_;
    if (current.result == "lost") ++lost_;
    if (current.result != "quit") lastEnd_ = engine_.frameTime();
}

void LevelLog::Observe() {
    // The first scene is stored without an event, because the remembered name is still empty then.
    if (scene_ != engine_.activeSceneName()) {
        if (!scene_.empty()) Event("scene changed: " + engine_.activeSceneName());
        scene_ = engine_.activeSceneName();
        RefreshPanels();
    }
    if (GameManager* game = GameManager::instance.get()) {
        ObserveGame(*game);
    } else if (playing_ && !overShown_) {
        // The controller went with its scene (the lucky draw loads in the frame a level
        // is won): only a win raises the stored level.
        const int finished = levels_.back().level;
        // The level itself is the default, so a missing key never reads as a win. Playing level 4,
        // a stored 5 closes it as won; a stored 4 leaves it open for the next controller to
        // settle.
        if (engine::Prefs::GetInt(GameManager::kLevelKey, finished) > finished) {
            EndLevel("won");
            Event(fmt::format("level {} won", finished));
        }
    }
    // Counted from the last refresh, whatever caused it: after one at frame 100 the next is due at
    // 160.
    if (engine_.frameCount() >= panelsFrame_ + kPanelRefreshFrames) RefreshPanels();
    WatchPanels();
    if (overlays_) {
        // New slots start as not shown, so an overlay already up when first seen is still
        // announced.
        overlayShown_.resize(overlays_->size(), false);
        for (size_t i = 0; i < overlays_->size(); ++i) {
            const render::Overlay& overlay = *(*overlays_)[i];
            const bool shown = overlay.isShown();
            if (shown && !overlayShown_[i])
                Event("overlay opened: " + (overlay.name().empty() ? "overlay" : overlay.name()));
            overlayShown_[i] = shown;
        }
    }
}

void LevelLog::ObserveGame(GameManager& game) {
    // A new controller on the same level, with no game over before it, continues the open entry
    // instead of starting another.
    if (game_.get() != &game) {
        // A fresh controller: after a game over that is the restart, and the level was lost.
        if (playing_ && overShown_) EndLevel("lost");
        if (playing_ && levels_.back().level != game.Level()) {
            const int finished = levels_.back().level;
            EndLevel(game.Level() > finished ? "won" : "quit");
            if (levels_.back().result == "won") Event(fmt::format("level {} won", finished));
        }
        game_ = &game;
        overShown_ = false;
        RefreshPanels();
        if (!playing_) BeginLevel(game.Level());
    }
    // The same controller can also move on: going from 4 to 5 closes 4 as won and opens 5 in the
    // same frame.
    if (game.Level() != levels_.back().level) {
        const int finished = levels_.back().level;
        EndLevel(game.Level() > finished ? "won" : "quit");
        if (levels_.back().result == "won") Event(fmt::format("level {} won", finished));
        BeginLevel(game.Level());
    }
    // Taken only after BeginLevel may have run, since adding a level can move the entries this
    // refers to.
    std::vector<Gate>& gates = levels_.back().gates;
    const size_t index = static_cast<size_t>(std::max(0, game.stagesCompleted));
    if (const ScoreCounter* gate = GateAhead(game)) {
        // Gates passed between two frames get zero entries: from one gate, a jump to index 2 makes
        // three, with the middle one 0/0. The figures are overwritten each frame, so a passed gate
        // keeps the last ones seen.
        if (gates.size() <= index) gates.resize(index + 1);
        gates[index].needed = gate->scoreNeeded;
        gates[index].counted = gate->localScore;
    }
    const bool overShown = game.gameOverPanel && game.gameOverPanel->gameObject().activeInHierarchy();
    if (overShown && !overShown_) {
        if (index < gates.size()) gates[index].failedAt = engine_.frameTime();
        const Gate failed = index < gates.size() ? gates[index] : Gate{};
        Event(
            fmt::format("game over: level {} gate {} ({}/{})", game.Level(), index + 1, failed.counted, failed.needed));
    }
    // The panel closing under the same controller is what counts as a revive; a restart brings a
    // new controller, which has already cleared the flag above. The failure time stays beside the
    // revived mark.
    if (!overShown && overShown_) {
        if (index < gates.size()) gates[index].revived = true;
        Event(fmt::format("revive: level {} gate {}", game.Level(), index + 1));
    }
    overShown_ = overShown;
}

// Rebuilds the list from the root canvases. A panel already open when first found joins the open
// order without an event.
void LevelLog::RefreshPanels() {
    panelsFrame_ = engine_.frameCount();
    std::vector<Watched> panels;
    for (const engine::Canvas* canvas : engine::Canvas::InDrawOrder(engine_)) {
        if (canvas->transform().parent()) continue;  // a nested canvas is part of a panel
        for (engine::Transform* child : canvas->transform().children()) {
            engine::GameObject& object = child->gameObject();
            if (object.IsDestroyed() || child->childCount() == 0) continue;
            Watched watched{&object, PathOf(object), object.activeInHierarchy()};
            // Panels seen before keep their state, so reading again tells nothing new.
            for (const Watched& known : panels_) {
                // The old state wins over the fresh one, so a change since the last frame is left
                // for WatchPanels to report.
                if (known.path == watched.path) watched.open = known.open;
            }
            panels.push_back(std::move(watched));
        }
    }
    panels_ = std::move(panels);
    // Drops paths that are gone or closed but leaves the rest in order; open panels not yet listed
    // are then added at the end.
    std::erase_if(openOrder_, [this](const std::string& path) {
        return std::none_of(panels_.begin(), panels_.end(), [&](const Watched& w) { return w.path == path && w.open; });
    });
    for (const Watched& panel : panels_) {
        if (panel.open && std::find(openOrder_.begin(), openOrder_.end(), panel.path) == openOrder_.end()) {
            openOrder_.push_back(panel.path);
        }
    }
}

void LevelLog::WatchPanels() {
    for (Watched& panel : panels_) {
        // A panel whose object no longer exists counts as closed. Closing only removes it from the
        // open order, without an event.
        const bool open = panel.object && panel.object->activeInHierarchy();
        if (open == panel.open) continue;
        panel.open = open;
        if (open) {
            Event("panel opened: " + panel.path);
            openOrder_.push_back(panel.path);
        } else {
            std::erase(openOrder_, panel.path);
        }
    }
}

// The order is kept oldest first, so it is copied backwards.
std::vector<std::string> LevelLog::OpenPanels() const { return {openOrder_.rbegin(), openOrder_.rend()}; }

std::vector<std::string> LevelLog::TakeEvents() {
    std::vector<std::string> taken;
    // The swap empties the log's own list, so each line is handed out once.
    taken.swap(events_);
    return taken;
}

void LevelLog::Finish() {
    // If the game-over panel is still up when the run stops, the level counts as lost.
    EndLevel(overShown_ ? "lost" : "quit");
    // A level that began as the run ended was never played.
    if (!levels_.empty() && levels_.back().result == "quit" &&
        levels_.back().endSeconds <= levels_.back().startSeconds) {
        levels_.pop_back();
    }
}

nlohmann::json LevelLog::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const Level& level : levels_) {
        nlohmann::json gates = nlohmann::json::array();
        for (const Gate& gate : level.gates) {
            gates.push_back({{"needed", gate.needed}, {"counted", gate.counted}, {"revived", gate.revived}});
            // A negative time means the gate never failed, so the key is left out. Times are
            // rounded to milliseconds: 41.23456 becomes 41.235.
            if (gate.failedAt >= 0) gates.back()["failed_at"] = std::round(gate.failedAt * 1000.0) / 1000.0;
        }
        out.push_back({{"level", level.level},
                       {"result", level.result.empty() ? "quit" : level.result},
                       {"game_seconds", std::round((level.endSeconds - level.startSeconds) * 1000.0) / 1000.0},
                       {"gates", std::move(gates)}});
    }
    return out;
}

}  // namespace app
