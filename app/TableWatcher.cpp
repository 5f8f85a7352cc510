/*
 * Keeps a running game's configuration tables in step with a folder that is being edited. Poll
 * compares file stamps, and a change leads to Check, which only validates and sets pending_. The
 * tables in memory are replaced later, in AtLevelStart, so that an edit does not reach a level
 * halfway. problem_ links the two steps with Notice, which is shown for as long as it holds text.
 */
#include "app/TableWatcher.h"

#include <stdexcept>

#include "economy/DataMgr.h"
#include "economy/JsonDataMgr.h"
#include "economy/TableCheck.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/TextResources.h"
#include "platform/render/Painter.h"

namespace app {

namespace {

// Every table of the game again from the table folder; on a failure (a file changed
// again since it was checked) the tables in use stay. Throws TableError.
void ReloadTables() {
    // Copies of all five tables are taken before the first clear, so that a failure in either
    // loader puts back a matching set, not a mix of old and new.
    auto money = DataMgr::s_MoneyData;
    auto rewards = DataMgr::s_RewardPoolList;
    auto levels = DataMgr::s_LevelDataList;
    auto gold = DataMgr::s_GoldLevelDict;
    auto luckyDraw = JsonDataMgr::s_RewardPoolList;
    try {
        DataMgr::s_MoneyData.clear();
        DataMgr::Init();
        JsonDataMgr::s_RewardPoolList.clear();
        JsonDataMgr::InitRewardPool();
    } catch (...) {
        DataMgr::s_MoneyData = std::move(money);
        DataMgr::s_RewardPoolList = std::move(rewards);
        DataMgr::s_LevelDataList = std::move(levels);
        DataMgr::s_GoldLevelDict = std::move(gold);
        JsonDataMgr::s_RewardPoolList = std::move(luckyDraw);
        throw;
    }
}

}  // namespace

TableWatcher::TableWatcher(std::filesystem::path dir, std::ostream& out, std::ostream& err)
    : dir_(std::move(dir)), out_(out), err_(err) {
    std::error_code error;
    if (!std::filesystem::is_directory(dir_, error)) {
        throw std::runtime_error("--watch-tables: \"" + dir_.string() + "\" is not a folder");
    }
    // The table files sit in DIR, or in DIR/JsonFile for a whole data folder.
    if (std::filesystem::is_directory(dir_ / "JsonFile", error)) dir_ /= "JsonFile";
    // The folder is mapped under its name without the last character. The destructor must cut it
    // the same way, or it would not undo this mapping.
    std::string folder = DataMgr::kTableFolder;
    folder.pop_back();
    engine::TextResources::MapFolder(folder, dir_);
    stamps_ = Look();
}

TableWatcher::~TableWatcher() {
    std::string folder = DataMgr::kTableFolder;
    folder.pop_back();
    engine::TextResources::MapFolder(folder, {});
}

// Errors do not throw: a folder that cannot be listed gives an empty map, which differs from
// earlier stamps and so leads to a check.
TableWatcher::Stamps TableWatcher::Look() const {
    Stamps stamps;
    std::error_code error;
    for (std::filesystem::directory_iterator it(dir_, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".json") continue;
        std::error_code ignored;
        stamps[it->path().filename().string()] = {it->last_write_time(ignored), it->file_size(ignored)};
    }
    return stamps;
}

void TableWatcher::Poll(uint64_t frame) {
    if (frame % kPollFrames != 0) return;
    Stamps now = Look();
    if (now == stamps_) return;
    // Stored before the check, so a malformed edit is checked once and not again at every poll.
    stamps_ = std::move(now);
    Check();
}

void TableWatcher::Check() {
    const std::vector<TableError> problems = CheckTables(dir_);
    if (!problems.empty()) {
        const std::string line =
            std::string("tables: ") + problems.front().what() + "; playing on with the tables in use";
        // Saving a file again with the same mistake does not repeat the line on stderr.
        if (line != problem_) err_ << "lanesweep: " << line << "\n" << std::flush;
        problem_ = line;
        // Withdraws an earlier good edit that still waits, since the files it came from have
        // changed.
        pending_ = false;
        return;
    }
    problem_.clear();
    pending_ = true;
    out_ << "tables: edit in " << dir_.string() << " checked; it applies from the next level\n" << std::flush;
}

void TableWatcher::AtLevelStart() {
    if (!pending_) return;
    // Cleared before loading: a reload that fails is not tried again at the next level but waits
    // for another edit.
    pending_ = false;
    try {
        ReloadTables();
        ++reloads_;
        out_ << "tables: reloaded from " << dir_.string() << "\n" << std::flush;
    } catch (const std::exception& error) {
        problem_ = std::string("tables: ") + error.what() + "; playing on with the tables in use";
        err_ << "lanesweep: " << problem_ << "\n" << std::flush;
    }
}

void TableWatcher::Notice::Draw(render::Painter& painter) {
    const engine::Rect band{0, engine::Canvas::kReferenceHeight - 120.0f, engine::Canvas::kReferenceWidth, 120};
    painter.FillRect(band, {0.55f, 0.1f, 0.05f, 0.9f});
    render::TextStyle style{30, engine::Color::White(), engine::TextAnchor::MiddleCenter, true};
    painter.DrawText(watcher_.problem(), {band.x + 20, band.y, band.width - 40, band.height}, style);
}

}  // namespace app
