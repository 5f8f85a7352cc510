// `--watch-tables DIR` in a window run under a virtual display: a malformed edit of a
// gate's requirement is named on screen and on stderr and changes nothing; a good edit
// shows in the next level's gate counters, read through the UI probe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameRun.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;
using testsupport::RunLanesweep;
using testsupport::WriteText;

constexpr const char* kChildFolder = "LANESWEEP_WATCH_TABLES_FOLDER";
// Level 6's row before and after the edits: its gates need 75 % of their props
// instead of 30 %.
constexpr const char* kRow = R"({"id": 6, "items": [1, 0, 0], "styles": [3, 2, 3], "difficulty": [5, 5, 5]})";
constexpr const char* kMalformedRow =
    R"({"id": 6, "items": [1, 0, 0], "styles": [3, 2, 3], "difficulty": [5, "x", 5]})";
constexpr const char* kEditedRow = R"({"id": 6, "items": [1, 0, 0], "styles": [3, 2, 3], "difficulty": [2, 2, 2]})";

void CopyTables(const std::filesystem::path& to, const char* levelSixRow) {
    std::filesystem::create_directories(to);
    const std::filesystem::path shipped = std::filesystem::path(LANESWEEP_SOURCE_DIR) / "data" / "JsonFile";
    for (const auto& file : std::filesystem::directory_iterator(shipped)) {
        std::string text = ReadText(file.path());
        if (file.path().filename() == "LevelData.json") {
            const auto at = text.find(kRow);
            EXPECT_NE(at, std::string::npos);
            text.replace(at, std::string(kRow).size(), levelSixRow);
        }
        WriteText(to / file.path().filename(), text);
    }
}

// The gate counters of the level built last, as the probe's world widgets show them.
std::vector<std::string> Counters(const std::filesystem::path& dump) {
    std::vector<std::string> counters;
    const json probe = json::parse(ReadText(dump));
    for (const json& widget : probe["world"]) {
        const std::string text = widget.value("text", "");
        if (widget["path"].get<std::string>().ends_with("Score Text") && text.find('/') != std::string::npos) {
            counters.push_back(text);
        }
    }
    return counters;
}

// Level 5 (one road part, no gate) played by the bot, then level 6 is built.
std::string LevelFiveRun(const std::filesystem::path& folder, const std::string& name) {
    return "--autoplay --levels 1 --mute --store-init " + (folder / "level5.json").string() + " --data-dir " +
           (folder / (name + "-data")).string() + " --ui-dump " + (folder / (name + ".ui.json")).string();
}

// The window run: the edits are written between frames, as an editor saves them.
void WatchedWindowRun(const std::filesystem::path& folder) {
    std::vector<std::string> args;
    std::istringstream words(LevelFiveRun(folder, "window") + " --watch-tables " + (folder / "watched").string() +
                             " --script " + (folder / "script.json").string());
    for (std::string word; words >> word;) args.push_back(word);
    app::LaunchOptions options = app::ParseLaunchOptions(args);
    int frames = 0;
    app::GameRun run(options);
    run.SetFrameObserver([&] {
        ++frames;
        if (frames == 60) CopyTables(folder / "watched", kMalformedRow);
        if (frames == 180) CopyTables(folder / "watched", kEditedRow);
    });
    std::ostringstream out;
    EXPECT_EQ(run.Run(out), 0);
    WriteText(folder / "window.out.txt", out.str());
}

TEST(WatchTablesTest, AnEditShowsAtTheNextLevelAndAMalformedOneIsNamed) {
    if (const char* folder = std::getenv(kChildFolder)) {
        WatchedWindowRun(folder);
        return;
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempFolder folder;
    const std::filesystem::path& at = folder.path();
    WriteText(at / "level5.json", R"({"level": 5})");
    CopyTables(at / "shipped", kRow);
    CopyTables(at / "edited", kEditedRow);
    CopyTables(at / "watched", kRow);
    // While the malformed edit stands, the probe sees its notice.
    WriteText(at / "script.json", "[{\"at\": 2.5, \"ui\": \"" + (at / "problem.ui.json").string() + "\"}]");

    // Headless, the same game with either set of tables from the start.
    std::string headless;
    for (const char* tables : {"shipped", "edited"}) {
        const auto run =
            RunLanesweep("--headless " + LevelFiveRun(at, tables) + " --watch-tables " + (at / tables).string());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        headless += run.out;
    }
    const std::vector<std::string> before = Counters(at / "shipped.ui.json");
    const std::vector<std::string> after = Counters(at / "edited.ui.json");
    ASSERT_EQ(before.size(), 3u) << headless;
    ASSERT_NE(before, after);

    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string child = std::string("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") +
                              kChildFolder + "=" + at.string() + " xvfb-run -a -s '-screen 0 1280x1024x24' " + self +
                              " --gtest_filter=WatchTablesTest.AnEditShowsAtTheNextLevelAndAMalformedOneIsNamed > " +
                              (at / "child.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(child.c_str()), 0) << ReadText(at / "child.txt");
    const std::string childText = ReadText(at / "child.txt");
    const std::string named = "tables: table \"LevelData\", row 6, column \"difficulty\"";
    EXPECT_NE(childText.find(named), std::string::npos) << childText;
    bool noticeShown = false;
    const json problemProbe = json::parse(ReadText(at / "problem.ui.json"));
    for (const json& overlay : problemProbe["overlays"]) {
        noticeShown = noticeShown || overlay["name"] == "Table Problem";
    }
    EXPECT_TRUE(noticeShown);
    EXPECT_NE(ReadText(at / "window.out.txt").find("tables: reloaded"), std::string::npos);
    EXPECT_EQ(Counters(at / "window.ui.json"), after);
}

}  // namespace
