// The shipped menu walk (data/scripts/menu-walk.json) through the real executable:
// every entrance of the main menu opens its panel, screen, page or scene and leads back
// to the menu, for an ordinary player and then for one the host's attribution turns
// into a money user, and play starts afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;

// Reads a log that holds one JSON value per line, in file order, and skips empty lines. A line
// that is not valid JSON makes the parse throw, which fails the calling test.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::istringstream in(ReadText(file));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(json::parse(line));
    }
    return lines;
}

TEST(MenuWalkScriptTest, EveryMenuEntranceOpensAndLeadsBack) {
    testsupport::TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    // The folder has to exist before the game's first start, because the settings are put into it
    // beforehand.
    std::filesystem::create_directories(data);
    testsupport::WriteText(data / "settings.json",
                           R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a", "LANESWEEP_BONANZA_KEY": "k",
                               "LANESWEEP_BONANZA_SECRET": "s"})");
    // No user type is set here, so the money user reported at the end must have come about during
    // the walk.
    testsupport::WriteText(folder.path() / "host.json", R"({"bonanza": {"ready_after_seconds": 0}})");
    const std::string script = std::string(LANESWEEP_SOURCE_DIR) + "/data/scripts/menu-walk.json";
    // The second argument goes in front of the command. With it the relative names, including the
    // frames and the state file read back below, resolve in the temporary folder.
    const auto run = testsupport::RunLanesweep(
        "--headless --report json --host-config host.json --script " + script + " --data-dir data",
        "cd " + folder.path().string() + " &&");
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const json report = json::parse(run.out);
    // Compares the steps reported with the length of the script itself, so the check still fits
    // when steps are added to the walk.
    EXPECT_EQ(report["script_steps"], json::parse(ReadText(script)).size());
    EXPECT_TRUE(report["money_user"]);
    EXPECT_EQ(report["scene"], "Game");

    // What the links and screens left with the host.
    std::vector<std::string> opened;
    bool mailed = false;
    for (const json& action : Lines(data / "host" / "actions.jsonl")) {
        if (action["method"] == "openUrl") opened.push_back(action["args"][0]);
        if (action["method"] == "sendEmailWithCustomCommonInfo") mailed = true;
    }
    EXPECT_TRUE(mailed);
    // Must stop the test on a wrong count, as the next line reads the first entry.
    ASSERT_EQ(opened.size(), 4u) << "privacy, then the terms from the settings, the menu and the help";
    EXPECT_NE(opened[0].find("privacy"), std::string::npos);
    // Starts at 1 because entry 0 is the privacy page; the index in the message tells which terms
    // link went wrong.
    for (size_t i = 1; i < opened.size(); ++i) EXPECT_NE(opened[i].find("terms"), std::string::npos) << i;
    int luckyDrawShows = 0;
    for (const json& event : Lines(data / "host" / "statistics.jsonl")) {
        // Searches the whole event as text, so the name is found at any depth. The quotes on both
        // sides keep longer names that merely contain it from counting.
        if (event.dump().find("\"lhj_show\"") != std::string::npos) ++luckyDrawShows;
    }
    EXPECT_EQ(luckyDrawShows, 2) << "one per lucky-draw entrance";

    for (const char* frame :
         {"menu-walk-menu.png", "menu-walk-shop.png", "menu-walk-money.png", "menu-walk-lucky-draw.png"}) {
        // A PNG file starts with one non-text byte followed by the letters PNG, hence three
        // characters from position 1. An empty file makes substr throw and fails the test too.
        EXPECT_EQ(ReadText(folder.path() / frame).substr(1, 3), "PNG") << frame;
    }
    // Stays false when the score widget is missing from the dump, so a missing widget fails the
    // test just as a hidden one does.
    bool playing = false;
    const json end = json::parse(ReadText(folder.path() / "menu-walk-end.json"));
    for (const json& widget : end["widgets"]) {
        if (widget["path"] == "Canvas/Game Panel/Score") playing = widget["visible"].get<bool>();
    }
    EXPECT_TRUE(playing) << end.dump().substr(0, 2000);
}

}  // namespace
