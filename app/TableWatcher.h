#pragma once
// `--watch-tables DIR`: the run plays with the configuration tables in DIR and looks at
// the files there twice a game second. An edit that passes the tables' checks is taken
// in as the next level starts being built; a malformed one keeps the tables in use and
// says what is wrong (table, row, column) in one line on stderr and on the screen, until
// a good edit replaces it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "platform/render/Overlay.h"

namespace app {

class TableWatcher {
public:
    static constexpr uint64_t kPollFrames = 30;

    // Points the game's tables at DIR. Throws std::runtime_error when DIR is no folder.
    TableWatcher(std::filesystem::path dir, std::ostream& out, std::ostream& err);
    // Points the tables back at the shipped ones.
    ~TableWatcher();
    TableWatcher(const TableWatcher&) = delete;
    TableWatcher& operator=(const TableWatcher&) = delete;

    // After each frame: looks at the files when due.
    void Poll(uint64_t frame);
    // As a level starts being built: reloads the tables when a good edit waits.
    void AtLevelStart();

    // The line shown while the last edit is malformed; empty otherwise.
    const std::string& problem() const { return problem_; }
    int reloads() const { return reloads_; }

    // The problem line across the top of the screen.
    class Notice : public render::Overlay {
    public:
        explicit Notice(const TableWatcher& watcher) : watcher_(watcher) {}
        int layer() const override { return 1900; }
        bool isShown() const override { return !watcher_.problem().empty(); }
        void Draw(render::Painter& painter) override;
        std::string name() const override { return "Table Problem"; }

    private:
        const TableWatcher& watcher_;
    };

private:
    using Stamps = std::map<std::string, std::pair<std::filesystem::file_time_type, uintmax_t>>;
    Stamps Look() const;
    void Check();

    std::filesystem::path dir_;
    std::ostream& out_;
    std::ostream& err_;
    Stamps stamps_;
    bool pending_ = false;
    std::string problem_;
    int reloads_ = 0;
};

}  // namespace app
