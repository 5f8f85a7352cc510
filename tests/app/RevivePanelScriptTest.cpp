// The game-over panel and the revive video, driven by a script through the real game
// executable headless, as a tester would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;

TEST(RevivePanelScriptTest, AFailedGateOffersTheReviveAndTheVideoFillsIt) {
    testsupport::TempFolder folder;
    // The vehicle hugs the road's edge, pushes too few props and fails the first gate.
    json steps = json::parse(R"([
        {"at": 0.5, "drag": {"from": [540, 600], "to": [1060, 600], "seconds": 0.5}},
        {"after": 0, "wait_for": "Game Over Panel/Continue Button", "timeout": 60},
        {"after": 0, "expect": {"Game Over Panel/Left Time Text": {"visible": true},
                                "Game Over Panel/No Thanks Button": {"active": false}}},
        {"after": 0, "wait_for": "Game Over Panel/No Thanks Button", "timeout": 4},
        {"after": 0, "tap": "Game Over Panel/Continue Button"},
        {"after": 0, "wait_for": "advert/close", "timeout": 2},
        {"after": 0, "ui": "-"},
        {"after": 0, "wait_gone": "advert/card", "timeout": 15},
        {"after": 0, "wait_gone": "Game Over Panel", "timeout": 2},
        {"after": 3, "expect": {"Game Over Panel": {"active": false}}}
    ])");
    // The probe's path is known only at run time, so the raw string holds "-" in its place. Index
    // 6 counts from zero and must be the "ui" step; adding a step before it means changing the
    // index.
    const std::string probe = (folder.path() / "probe.json").string();
    steps[6]["ui"] = probe;
    const auto script = folder.path() / "revive.json";
    testsupport::WriteText(script, steps.dump());
    // The probe step stands between the wait for the close control and the wait for the card to
    // go, so it catches the advert on screen. Output and errors are kept apart, because the whole
    // of run.out is parsed as JSON.
    const auto run = testsupport::RunLanesweep("--headless --report json --script " + script.string() + " --data-dir " +
                                               (folder.path() / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const json report = json::parse(run.out);
    // One game over, one video shown and one reward: a second failure or a video without its
    // reward would change these counts.
    EXPECT_EQ(report["games_over"], 1);
    EXPECT_EQ(report["ads"]["rewarded"]["shown"], 1);
    EXPECT_EQ(report["ads"]["rewarded"]["rewarded"], 1);
    EXPECT_GE(report["stages_passed"], 1) << "the revived gate counts as passed";
    const json overlays = json::parse(testsupport::ReadText(probe))["overlays"];
    // This has to stop the test on a mismatch, since the lines below index the first overlay.
    ASSERT_EQ(overlays.size(), 1u) << overlays.dump();
    EXPECT_EQ(overlays[0]["name"], "advert") << "the probe sees the advert with its close control";
    EXPECT_EQ(overlays[0]["buttons"][0]["path"], "advert/close");
    // The journal in the data folder must tell the same as the report. The search expects compact
    // JSON, with no space after the colon.
    const std::string journal = testsupport::ReadText(folder.path() / "data" / "host" / "ads.jsonl");
    EXPECT_NE(journal.find(R"("event":"rewarded")"), std::string::npos);
}

}  // namespace
