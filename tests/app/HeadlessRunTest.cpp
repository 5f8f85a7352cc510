// Runs the real game executable headless, as a tester would from a shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/DebugLogRing.h"
#include "foundation/RecyclerFile.h"
#include "platform/engine/Application.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using Output = testsupport::GameOutput;
using testsupport::RunLanesweep;

// Passes no environment setting; a test that needs one calls RunLanesweep itself with a NAME=value
// string as its second argument.
Output RunGame(const std::string& arguments) { return RunLanesweep(arguments); }

TEST(HeadlessRunTest, ReportsFramesAndGameSecondsAsJson) {
    testsupport::TempFolder data;
    const Output run = RunGame("--headless --frames 600 --report json --data-dir " + data.path().string());
    ASSERT_EQ(run.exitCode, 0);
    const auto report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["frames"], 600);
    // 600 frames come to exactly 10.0 game seconds, 60 frames to the second, so game time follows
    // the frame count and not the clock. That is why wall_seconds below is checked only for being
    // there: its value differs from run to run.
    EXPECT_DOUBLE_EQ(report["game_seconds"].get<double>(), 10.0);
    EXPECT_EQ(report["scene"], "Game");
    // No --seed was given, so this pins the default seed.
    EXPECT_EQ(report["seed"], 1);
    EXPECT_TRUE(report.contains("wall_seconds"));

    // The store commands read the data folder the run above has just used. A key the store lacks
    // gives exit code 1, which scripts can tell from the 0 of a good lookup.
    const Output dump = RunGame("store dump --data-dir " + data.path().string());
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(nlohmann::json::parse(dump.out).is_object());
    EXPECT_EQ(RunGame("store get no_such_key --data-dir " + data.path().string()).exitCode, 1);
}

// The lines of a log file without their "HH:mm:ss.ff-" times.
std::vector<std::string> WithoutTimes(std::vector<std::string> lines) {
    // "HH:mm:ss.ff-" is 8 + 3 + 1 = 12 characters, so the message starts at index 12. A line of 12
    // characters or fewer has no message after a time and is kept whole.
    for (auto& line : lines) line = line.size() > 12 ? line.substr(12) : line;
    return lines;
}

// A missing Log.txt gives an empty list and no error here, so the caller has to check the size
// before it uses front() or begin() + 1.
std::vector<std::string> ConsoleCopy(const std::filesystem::path& data) {
    std::ifstream in(data / "Log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Reads the ring in the test's own process, after the game has exited. GetFile takes only a name,
// so the data path has to be set first. The items are copied out before the ring is closed.
std::vector<std::string> RingItems(const std::filesystem::path& data) {
    engine::Application::SetPersistentDataPath(data);
    auto ring = RecyclerFile::GetFile(std::string(DebugLogRing::RING_FILE_NAME));
    std::vector<std::string> items = ring->ReadAllItems();
    ring->Close();
    return WithoutTimes(items);
}

TEST(HeadlessRunTest, LogOptionCopiesTheRunsConsoleIntoTheDataFolderAndItsRing) {
    testsupport::TempFolder data;
    const std::string arguments = "--headless --frames 70 --log --data-dir " + data.path().string();
    const std::string started = "[Log]<color=#0C7325>Run started: seed 1 scene Game </color>";
    // 70 frames at 60 to the second are 1.166... seconds, printed with one decimal as 1.2.
    const std::string ended = "[Log]<color=#0C7325>Run ended: 70 frames, 1.2 game seconds, scene Game </color>";
    ASSERT_EQ(RunGame(arguments).exitCode, 0);
    // The second run in the same data folder is what tells the two logs apart: the console copy
    // starts over, the ring goes on.
    ASSERT_EQ(RunGame(arguments).exitCode, 0);

    // The console copy holds this run only: its head line, then its messages.
    std::vector<std::string> copy = ConsoleCopy(data.path());
    // At least the head line, the start message and the end message. This has to stop the test on
    // failure, because the lines below use front() and begin() + 1.
    ASSERT_GE(copy.size(), 3u);
    EXPECT_EQ(copy.front().rfind("[Lane Sweep 3D] - ", 0), 0u) << copy.front();
    // The head line carries no time, so it is taken off before the times are cut; otherwise its
    // first 12 characters would be lost.
    copy = WithoutTimes({copy.begin() + 1, copy.end()});
    EXPECT_EQ(std::count(copy.begin(), copy.end(), started), 1);
    EXPECT_EQ(copy.back(), ended);

    // The ring keeps both runs, the same lines as the copy last. Its format pads items
    // with blanks, so a line's own trailing blanks do not come back.
    for (std::string& line : copy) line.erase(line.find_last_not_of(' ') + 1);
    const std::vector<std::string> ring = RingItems(data.path());
    // Two runs of the same arguments log at least twice the lines of one copy. The check also
    // guards the next line, where ring.end() minus copy.size() would step before the start of a
    // shorter ring.
    ASSERT_GE(ring.size(), 2 * copy.size());
    EXPECT_EQ(std::vector<std::string>(ring.end() - static_cast<std::ptrdiff_t>(copy.size()), ring.end()), copy);
    EXPECT_EQ(std::count(ring.begin(), ring.end(), started), 2);
}

// Uses the frame count of the test above without --log, so the option alone accounts for the log
// files there.
TEST(HeadlessRunTest, WithoutTheLogOptionNoLogFilesAreWritten) {
    testsupport::TempFolder data;
    ASSERT_EQ(RunGame("--headless --frames 70 --data-dir " + data.path().string()).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(data.path() / "Log.txt"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "Log"));
}

// Exit code 2 stands for a command line that cannot be read; the failures in the other tests here,
// such as a missing key or a broken table, exit with 1.
TEST(HeadlessRunTest, BadOptionExitsWithTwo) { EXPECT_EQ(RunGame("--frames banana").exitCode, 2); }

}  // namespace

namespace {

TEST(HeadlessRunTest, WithoutAGpuContextAFrameRunStopsWithOneLineNamingWhatWasTried) {
    testsupport::TempFolder data;
    // GL's vendor loader pointed at nothing: no driver offers any display.
    const std::string noDriver = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json";
    // Writing a PNG every 5 frames is what makes this headless run draw, and so need a context.
    const Output run =
        RunLanesweep("--headless --frames 10 --png-every 5 --png-dir " + (data.path() / "frames").string() +
                         " --data-dir " + (data.path() / "run").string(),
                     noDriver);
    EXPECT_EQ(run.exitCode, 1);
    // One line break in the whole error output means one line, with no driver messages around it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.err.rfind("lanesweep: no OpenGL ES 3.0 context (tried EGL surfaceless: ", 0), 0u) << run.err;
    // The message names both attempts in the order tried, surfaceless first and the pbuffer after
    // the semicolon, each followed by its own reason.
    EXPECT_NE(run.err.find("; EGL pbuffer: "), std::string::npos) << run.err;
    // A run that draws nothing makes no context, so it runs on.
    const Output quiet =
        RunLanesweep("--headless --frames 10 --data-dir " + (data.path() / "quiet").string(), noDriver);
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
}

TEST(CheckTablesCommandTest, ShippedTablesAreOkAndABrokenCopyIsNamed) {
    const Output shipped = RunGame("check-tables " + std::string(LANESWEEP_SOURCE_DIR) + "/data/JsonFile");
    EXPECT_EQ(shipped.exitCode, 0);
    EXPECT_EQ(shipped.out, "tables ok\n");

    testsupport::TempFolder broken;
    std::filesystem::copy(std::string(LANESWEEP_SOURCE_DIR) + "/data/JsonFile", broken.path());
    // Valid JSON of the wrong shape, so the check has to look past parsing. The unnamed stream
    // closes at the end of the statement, which puts the text on disk before the game reads it.
    std::ofstream(broken.path() / "Money.json") << "{\"not\": \"an array\"}";
    const Output checked = RunGame("check-tables " + broken.path().string());
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.out.find("Money"), std::string::npos) << checked.out;
}

TEST(CheckTablesCommandTest, ALevelRowWithEmptyOrShortArraysPassesAndPlays) {
    testsupport::TempFolder data;
    // The whole data folder is copied, not just the tables, because the second run below uses the
    // copy as its only game files through LANESWEEP_DATA.
    std::filesystem::copy(std::string(LANESWEEP_SOURCE_DIR) + "/data", data.path(),
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path table = data.path() / "JsonFile" / "LevelData.json";
    nlohmann::json rows = nlohmann::json::parse(testsupport::ReadText(table));
    // Row 0 gets three empty arrays and row 1 a difficulty of one element, so both the empty and
    // the short case pass through the same check and the same play.
    for (const char* column : {"items", "styles", "difficulty"}) rows[0][column] = nlohmann::json::array();
    rows[1]["difficulty"] = {2};
    testsupport::WriteText(table, rows.dump());
    // check-tables is given the JsonFile folder itself, while LANESWEEP_DATA below names the
    // folder above it.
    const Output checked = RunGame("check-tables " + (data.path() / "JsonFile").string());
    EXPECT_EQ(checked.out, "tables ok\n") << checked.err;
    const Output played =
        RunLanesweep("--headless --autoplay --levels 2 --report json --data-dir " + (data.path() / "save").string(),
                     "LANESWEEP_DATA=" + data.path().string());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // Passing the check is not enough: both levels must also be won with the changed rows in
    // place.
    EXPECT_EQ(nlohmann::json::parse(played.out)["levels_won"], 2);
}

}  // namespace
