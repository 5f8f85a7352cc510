// Scripts drive the real game executable headless by named widgets, as a tester would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;
using testsupport::RunLanesweep;
using testsupport::WriteText;

// Each test writes a JSON step list into a temporary folder, runs the game on it and judges the
// run by its exit code, its JSON report, its error text and the files that the ui, png and store
// steps leave behind. The folder belongs to the fixture, so every test starts with a new one,
// while the runs inside one test share its data folder and store. The tests tell three endings
// apart: 0 for a script carried out, 3 for a step that failed during play, and 2 for a script
// refused before the game started.
class ScriptRunTest : public ::testing::Test {
protected:
    // Every call uses the same file name, so a script has to be run before the next one is
    // written.
    std::string Script(const json& steps) {
        const std::filesystem::path file = folder.path() / "script.json";
        WriteText(file, steps.dump());
        return file.string();
    }
    // Begins with a space so that it can be appended to a command as it stands. It names the
    // folder without creating it, which the refused-script test relies on.
    std::string DataDir() const { return " --data-dir " + (folder.path() / "data").string(); }
    std::string At(const char* name) const { return (folder.path() / name).string(); }

    testsupport::TempFolder folder;
};

// The first drag starts play and the second one steers. Even if both waits used up their timeouts,
// the times add up to 0.5 + 0.3 + 5 + 0.5 + 1 + 1 = 8.3 seconds, which fits under the 10 checked
// below.
TEST_F(ScriptRunTest, AScriptStartsPlayDragsTheVehicleAndChecksTheScreen) {
    const json steps = json::parse(R"([
        {"at": 0.5, "expect": {"Hint": {"text": "Drag to play", "visible": true}}},
        {"after": 0, "drag": {"from": [540, 600], "to": [540, 700], "seconds": 0.3}},
        {"after": 0, "wait_for": "Game Panel/Score", "timeout": 5},
        {"after": 0.5, "drag": {"from": [540, 600], "to": [700, 600], "seconds": 1}},
        {"after": 0, "wait_for": "Current Level", "timeout": 1},
        {"after": 0, "expect": {"Current Level": {"text": "1", "visible": true}, "Game Over Panel": {"active": false},
                                "Hint": {"active": false}}}
    ])");
    // The three file steps go after the six above, so the report has to count 9. They carry no
    // time of their own.
    json withFiles = steps;
    withFiles.push_back({{"ui", At("probe.json")}});
    withFiles.push_back({{"png", At("frame.png")}});
    withFiles.push_back({{"store", At("store.json")}});
    const auto run = RunLanesweep("--headless --report json --script " + Script(withFiles) + " --ui-dump " +
                                  At("end.json") + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(run.out);
    EXPECT_EQ(report["script_steps"], withFiles.size());
    EXPECT_LT(report["game_seconds"].get<double>(), 10);  // ends after its last step

    const json probe = json::parse(ReadText(At("probe.json")));
    // Stays false when the dump has no such widget, so a missing score fails just like a hidden or
    // wrong one.
    bool scoreShown = false;
    for (const json& widget : probe["widgets"]) {
        if (widget["path"] == "Canvas/Game Panel/Score") scoreShown = widget["visible"] && widget["text"] == "0";
    }
    EXPECT_TRUE(scoreShown);
    // The ui step and the dump at the end of the run must agree, so neither the png and store
    // steps nor the shutdown may change a widget.
    EXPECT_EQ(json::parse(ReadText(At("end.json")))["widgets"], probe["widgets"]);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(ReadText(At("frame.png")).substr(1, 3), "PNG");
    // Both sides are parsed first, so key order and spacing do not matter. The dump is taken by a
    // second process after the game has ended, which shows that the step wrote what was really
    // saved.
    EXPECT_EQ(json::parse(ReadText(At("store.json"))), json::parse(RunLanesweep("store dump" + DataDir()).out));
}

TEST_F(ScriptRunTest, TheShippedExampleScriptRuns) {
    const std::string example = std::string(LANESWEEP_SOURCE_DIR) + "/data/scripts/start-and-steer.json";
    // The picture is looked for in the test's folder though no path to it is passed, so the game
    // has to be started from there.
    const auto run = RunLanesweep("--headless --script " + example + DataDir(), "cd " + folder.path().string() + " &&");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(At("frame.png")));
}

TEST_F(ScriptRunTest, AHostStepChangesWhatTheHostAnswersFromThatMoment) {
    // The settings file must be in place before the first run, so the test creates the data folder
    // itself.
    std::filesystem::create_directories(folder.path() / "data");
    WriteText(folder.path() / "data" / "settings.json",
              R"({"LANESWEEP_PRO_KEY": "p", "LANESWEEP_ACCESS_KEY": "a", "LANESWEEP_BONANZA_KEY": "k",
                  "LANESWEEP_BONANZA_SECRET": "s"})");
    // An ordinary player until the host's attribution says otherwise.
    for (const bool changed : {false, true}) {
        // The "-" only holds the place until the next line puts in the real path, which is not
        // known until the folder exists.
        json steps = json::parse(R"([{"at": 2.5, "store": "-"}])");
        steps[0]["store"] = At("store.json");
        // Goes in front of the store step to keep the steps in time order, 1 before 2.5. The pass
        // without it runs first, so this one starts from data left by an ordinary player.
        if (changed) steps.insert(steps.begin(), json::parse(R"({"at": 1, "host": {"buy": {"user_type": 3}}})"));
        const auto run = RunLanesweep("--headless --report json --script " + Script(steps) + DataDir());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(json::parse(run.out)["money_user"], changed);
    }
}

TEST_F(ScriptRunTest, AStepThatCannotBeCarriedOutStopsTheRunWithItsLineAndTheStoreIntact) {
    // Each pair holds a step and the error line it must cause. The line gives the name as the
    // script wrote it and, where an object was found, its full path too.
    const std::vector<std::pair<json, std::string>> cases = {
        {{{"tap", "StartBtn"}}, R"(script step 2 (tap "StartBtn"): no active object "StartBtn")"},
        {{{"tap", "Touch Area"}}, R"(script step 2 (tap "Touch Area"): "Canvas/Touch Area" is not visible)"},
        {{{"tap", "Title"}},
         R"(script step 2 (tap "Title"): "Canvas/Menu Panel/Menu Content/Title" is not interactable)"},
        {{{"wait_for", "Game Over Panel"}, {"timeout", 0.5}},
         R"(script step 2 (wait_for "Game Over Panel"): timed out after 0.5 s: no active object)"},
        {{{"wait_gone", "Hint"}, {"timeout", 0.5}}, R"(script step 2 (wait_gone "Hint"): still shown after 0.5 s)"},
        {{{"expect", {{"Hint", {{"text", "Go"}}}}}},
         R"(script step 2 (expect "Hint"): "Canvas/Menu Panel/Menu Content/Hint" text is "Drag to play", expected "Go")"},
        {{{"expect", {{"Hint", {{"active", false}}}}}},
         R"(script step 2 (expect "Hint"): "Canvas/Menu Panel/Menu Content/Hint" is active)"},
    };
    for (const auto& [step, line] : cases) {
        // The failing step sits between two that write files: before.json must appear and
        // never.json must not. That is also why the report counts exactly 1 step.
        const json steps = {
            {{"at", 0.5}, {"store", At("before.json")}}, step, {{"after", 1}, {"ui", At("never.json")}}};
        const auto run = RunLanesweep("--headless --report json --script " + Script(steps) + DataDir());
        EXPECT_EQ(run.exitCode, 3) << line;
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
        const json report = json::parse(run.out);
        EXPECT_EQ(report["script_steps"], 1) << line;
        EXPECT_FALSE(std::filesystem::exists(At("never.json")));
        // The store as it was before the failing step must equal the one on disk after the run, so
        // stopping early neither loses nor adds a value.
        EXPECT_EQ(json::parse(ReadText(At("before.json"))), json::parse(RunLanesweep("store dump" + DataDir()).out))
            << line;
    }
}

TEST_F(ScriptRunTest, ATapOnAWidgetUnderAnOpenPanelFailsInsteadOfPassingUnheard) {
    // The first tap opens a panel over the second button. The second tap must then fail with "is
    // covered" instead of counting as done.
    const json steps = {{{"at", 0.5}, {"tap", "Setting Button"}}, {{"after", 0.5}, {"tap", "Skin Button"}}};
    const auto run = RunLanesweep("--headless --report json --script " + Script(steps) + DataDir());
    EXPECT_EQ(run.exitCode, 3);
    // The expected text stops after the colon, so the test does not depend on which widget does
    // the covering.
    EXPECT_NE(run.err.find(R"(script step 2 (tap "Skin Button"): "Skin Button" is covered: )"), std::string::npos)
        << run.err;
    EXPECT_EQ(json::parse(run.out)["script_steps"], 1);
}

TEST_F(ScriptRunTest, ABadScriptIsRefusedBeforeAnythingRunsNamingTheStepAndField) {
    // Steps are numbered from 1, so the misspelt "tapp" in the second object is reported as step
    // 2. Nested fields are named by their dotted path, such as "expect.A.colour".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"tap": "A"})", "expected a JSON array of steps"},
        {R"([{"tap": "A"}, {"tapp": "B"}])", R"(script step 2: "tapp": unknown action or field)"},
        {R"([{"tap": "A", "drag": {}}])", R"(script step 1: "tap": one action a step)"},
        {R"([{"at": -1, "tap": "A"}])", R"(script step 1: "at": expected seconds, 0 or more)"},
        {R"([{"at": 1, "after": 1, "tap": "A"}])", R"(script step 1: "at": give "at" or "after", not both)"},
        {R"([{"tap_at": [540, 5000]}])", R"(script step 1: "tap_at": expected a point on the 1080 x 1920 screen)"},
        {R"([{"drag": {"from": [1, 2], "to": [3, 4]}}])", R"(script step 1: "drag.seconds": missing)"},
        {R"([{"wait_for": "A", "timeout": 0}])", R"(script step 1: "timeout": expected seconds, more than 0)"},
        {R"([{"tap": "A", "timeout": 2}])", R"(script step 1: "timeout": only for wait_for and wait_gone)"},
        {R"([{"expect": {"A": {"colour": 1}}}])", R"(script step 1: "expect.A.colour": unknown field)"},
        {R"([{"expect": {"A": {"active": "yes"}}}])", R"(script step 1: "expect.A.active": expected true or false)"},
        {R"([{"host": {"buy": {"user_type": "3"}}}])", R"(script step 1: "host": buy.user_type: expected an integer)"},
        {R"([{"ui": ""}])", R"(script step 1: "ui": expected a non-empty string)"},
        {R"([{"app": "sleep"}])",
         R"(script step 1: "app": expected "pause", "resume", "focus_lost" or "focus_gained")"},
        {R"([{"after": 1}])", "script step 1: no action"},
    };
    for (const auto& [text, line] : cases) {
        const std::filesystem::path file = folder.path() / "bad.json";
        WriteText(file, text);
        const auto run = RunLanesweep("--headless --script " + file.string() + DataDir());
        EXPECT_EQ(run.exitCode, 2) << text;
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
        // Nothing in this test creates the data folder, so finding one would mean that the game
        // had begun to start before it checked the script.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "data")) << text;
    }
}

}  // namespace
