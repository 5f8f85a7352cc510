// The treasure grid end to end through the executable: a money user of an older install
// with three keys plays until the grid opens, and the game is quit (SIGTERM) while it is
// open; the next start shows the same grid again, the opened boxes open and the others
// closed, with the keys it had left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "MoneySession.h"
#include "support/EngineFixture.h"

namespace {

using apptest::MoneySession;
using nlohmann::json;
using testsupport::RunLanesweep;

TEST(TreasureGridRestartTest, AQuitWhileTheGridIsOpenShowsItAgainAtTheNextStart) {
    testsupport::TempFolder folder;
    const auto data = folder.path() / "data";
    MoneySession session;
    session.gameVersion = 1;
    session.Prepare(data);
    RunLanesweep("store set key_item_amount 3 --data-dir " + data.string());
    const auto ready = folder.path() / "grid-open.json";
    // The grid opens at the start line after the first level; once it is shown (and the bot
    // had its chance at a box), the script holds the finger, so the bot waits, and the run
    // waits for its quit.
    const json firstRun = json::array({
        {{"wait_for", "Open Box Panel"}, {"timeout", 300}},
        {{"after", 1}, {"store", ready.string() + ".part"}},
        {{"after", 0}, {"drag", {{"from", {540, 1900}}, {"to", {541, 1900}}, {"seconds", 100000}}}},
    });
    testsupport::WriteText(folder.path() / "first.json", firstRun.dump());

    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const std::string command =
            std::string(LANESWEEP_BIN_DIR) + "/lanesweep --autoplay --seconds 200000 --script " +
            (folder.path() / "first.json").string() + " " + MoneySession::Options(data) + " >/dev/null 2>&1";
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The store step's file appears once the grid is open (renamed, so it is whole).
    const auto part = std::filesystem::path(ready.string() + ".part");
    for (int waited = 0; waited < 600 && !std::filesystem::exists(part); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(part)) << "the grid never opened";
    ASSERT_TRUE(WIFEXITED(status)) << "the quit saves and exits";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);

    // The grid as the quit left it.
    const json grid = json::parse(RunLanesweep("store get open_box_grid --data-dir " + data.string()).out);
    std::vector<bool> opened(9, false);
    for (const json& box : grid["boxes"]) opened[box["index"].get<size_t>()] = true;
    const int keys = grid["keys"];
    ASSERT_LT(std::count(opened.begin(), opened.end(), true), 9) << "boxes are left to open";

    json expect = json::object({{"Open Box Panel", {{"visible", true}}}});
    for (int i = 0; i < 9; ++i) {
        expect["Treasure Box " + std::to_string(i + 1) + "/Box"] = {{"active", !opened[static_cast<size_t>(i)]}};
    }
    for (int i = 0; i < 3; ++i) {
        expect["Box Key " + std::to_string(i + 1)] = {{"sprite", i < keys ? "icon_key" : "icon_key_spent"}};
    }
    const json secondRun = json::array({{{"at", 1}, {"expect", expect}}});
    testsupport::WriteText(folder.path() / "second.json", secondRun.dump());
    const auto next = RunLanesweep("--seconds 2 --report json --script " + (folder.path() / "second.json").string() +
                                   " " + MoneySession::Options(data));
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(json::parse(next.out)["script_steps"], 1) << next.out;
}

}  // namespace
