// Recordings of runs, window and headless, replayed headless to the same state digest;
// recordings that do not fit are refused, a replay that goes elsewhere stops.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameRun.h"
#include "app/Recording.h"
#include "app/TablesDigest.h"
#include "platform/crypto/Sha256.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;
using testsupport::ReadText;
using testsupport::RunLanesweep;
using testsupport::WriteText;

// Environment variable that turns this test binary into the recording child. Its value is the
// folder where the child leaves its recording and report; when it is unset, the process is the
// parent.
constexpr const char* kChildFolder = "LANESWEEP_WINDOW_RECORD_FOLDER";

// Parses without exceptions: output that is no JSON object, or has no digest, gives an empty
// string, so a failed run shows up as a failed comparison or length check and not as a throw.
std::string Digest(const testsupport::GameOutput& run) {
    const json report = json::parse(run.out, nullptr, false);
    return report.is_object() && report.contains("state_digest") ? report["state_digest"].get<std::string>() : "";
}

// Builds a left-button event. The braces zero every field not set here, and the state has to agree
// with the type: pressed for a button-down, released otherwise.
SDL_Event Button(uint32_t type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // Marks the left button as held during the move, which makes the motion part of a drag.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// In a virtual display: a window run whose mouse drags through SDL's event queue to
// start play and steer, recorded. Each event goes in once the window took the one before.
void RecordWindowRun(const std::filesystem::path& folder) {
    app::LaunchOptions options;
    options.seconds = 3;
    options.mute = true;
    options.reportJson = true;
    options.dataDir = (folder / "data").string();
    options.record = (folder / "window.json").string();
    // The drag presses at (270, 700), moves in eight steps to (350, 668), then in eight steps left
    // to (230, 668), where it is released: 18 events in all.
    std::vector<SDL_Event> mouse = {Button(SDL_MOUSEBUTTONDOWN, 270, 700)};
    for (int i = 1; i <= 8; ++i) mouse.push_back(Motion(270 + 10 * i, 700 - 4 * i));
    for (int i = 1; i <= 8; ++i) mouse.push_back(Motion(350 - 15 * i, 668));
    mouse.push_back(Button(SDL_MOUSEBUTTONUP, 230, 668));
    size_t next = 0;
    int frames = 0;
    // The observer below holds references to the event list and both counters, so they are
    // declared before the run and outlive it.
    app::GameRun run(options);
    run.SetFrameObserver([&] {
        // With no buffer and SDL_PEEKEVENT this only counts queued events and removes none. The
        // type range from motion to button-up also covers button-down.
        const bool pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP) > 0;
        // The first 30 frames pass without input; after that at most one event goes in per frame,
        // and only when no mouse event is waiting. The size check comes before the index, so
        // nothing is pushed after the last event.
        if (++frames > 30 && next < mouse.size() && !pending) SDL_PushEvent(&mouse[next++]);
    });
    std::ostringstream out;
    // A failure here leaves only this helper, but it still counts against the child's test result,
    // and so reaches the parent through the exit code.
    ASSERT_EQ(run.Run(out), 0);
    // Shows that the run lasted long enough for the whole drag to be queued.
    EXPECT_EQ(next, mouse.size());
    // The report gets a file of its own because the child's standard output also carries the test
    // framework's lines.
    WriteText(folder / "report.json", out.str());
}

// Runs in two processes. The parent starts its own executable again under xvfb-run, filtered to
// this very test and with the folder variable set; that child records the window run and returns.
// The parent then reads the recording and report from the folder and replays the recording twice.
TEST(RecordReplayTest, AWindowRunUnderXvfbReplaysHeadlessToTheSameDigestEveryTime) {
    // Has to come first: a child that went past this point would start another child.
    if (const char* folder = std::getenv(kChildFolder)) {
        RecordWindowRun(folder);
        return;
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempFolder folder;
    // readlink writes no terminating zero. The zeroed buffer and the byte held back from its size
    // keep the path a valid string.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The X11 and D-Bus libraries under SDL's window keep a few allocations to the end
    // of the process; the leak checker of a sanitizer build would fail the child for them.
    const std::string child =
        std::string("env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ") + kChildFolder + "=" +
        folder.path().string() + " xvfb-run -a -s '-screen 0 1280x1024x24' " + self +
        " --gtest_filter=RecordReplayTest.AWindowRunUnderXvfbReplaysHeadlessToTheSameDigestEveryTime > " +
        (folder.path() / "child.txt").string() + " 2>&1";
    // The command drops SDL_VIDEODRIVER, so a driver chosen for the surrounding tests cannot keep
    // the child off the virtual display. The result is 0 only when the child's test passed;
    // otherwise its captured output is shown.
    ASSERT_EQ(std::system(child.c_str()), 0) << ReadText(folder.path() / "child.txt");
    const json report = json::parse(ReadText(folder.path() / "report.json"));
    const std::string recorded = report["state_digest"];
    // Also rules out an empty digest, which would equal what Digest() gives for a replay without
    // one.
    ASSERT_EQ(recorded.size(), 64u);
    const json recording = json::parse(ReadText(folder.path() / "window.json"));
    int mouseInputs = 0;
    // Position 2 of an entry names the source for pointer input, so this counts what came from the
    // real mouse path.
    for (const json& input : recording["inputs"]) mouseInputs += input.at(2) == "mouse" ? 1 : 0;
    EXPECT_GE(mouseInputs, 10);

    for (int replay = 0; replay < 2; ++replay) {
        const auto run = RunLanesweep("--replay " + (folder.path() / "window.json").string() + " --report json");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Digest(run), recorded) << "replay " << replay;
    }
}

// Each test gets its own fixture object and with it a fresh temporary folder, so the same file
// names can be used in all of them.
class ReplayTest : public ::testing::Test {
protected:
    // Only builds the path, as a string ready to be joined into a command line; it creates
    // nothing.
    std::string File(const char* name) const { return (folder.path() / name).string(); }
    // A recording with its contents changed and its check made to fit again.
    void Reseal(const std::string& file, const std::function<void(json&)>& change) const {
        // The check is the SHA-256 of the JSON text without the check itself, so the old one is
        // removed before hashing, and the change is made first so that the hash covers it. Without
        // a fitting check the replay would refuse the file for its digest and never reach the rule
        // a case is about.
        json root = json::parse(ReadText(file));
        change(root);
        root.erase("check");
        root["check"] = crypto::Sha256::HexHash(root.dump());
        WriteText(file, root.dump());
    }
    testsupport::TempFolder folder;
};

TEST_F(ReplayTest, AScriptedHeadlessRunWithAHostEventReplaysToItsDigest) {
    WriteText(File("script.json"), R"([
        {"at": 0.5, "drag": {"from": [540, 600], "to": [600, 700], "seconds": 0.5}},
        {"after": 0.5, "host": {"buy": {"user_type": 3}}},
        {"after": 1, "drag": {"from": [540, 600], "to": [400, 600], "seconds": 1}}])");
    const auto recorded = RunLanesweep("--headless --seconds 6 --seed 7 --report json --script " + File("script.json") +
                                       " --record " + File("rec.json") + " --data-dir " + File("data"));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // Neither script, seed nor length is passed: they have to come from the recording. The data
    // folder is a new one because a replay refuses a folder that already has a store.
    const auto replayed = RunLanesweep("--replay " + File("rec.json") + " --report json --data-dir " + File("empty"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(Digest(replayed), Digest(recorded));
    // Six seconds at 60 frames a second.
    EXPECT_EQ(json::parse(replayed.out)["frames"], 360);
    // The replay's own folder keeps its store: the same as the recorded run's.
    EXPECT_EQ(json::parse(RunLanesweep("store dump --data-dir " + File("empty")).out),
              json::parse(RunLanesweep("store dump --data-dir " + File("data")).out));
}

TEST_F(ReplayTest, AMoneyUsersPaidRunReplaysToItsDigest) {
    // Paid rewards leave their grants in the store; their times come from the device
    // clock, so a run started at a fixed time stores the same grants every time.
    const std::string keys =
        "LANESWEEP_PRO_KEY=k LANESWEEP_ACCESS_KEY=k LANESWEEP_BONANZA_KEY=k LANESWEEP_BONANZA_SECRET=k";
    const auto recorded = RunLanesweep(
        "--headless --autoplay --levels 2 --seed 2 --now 2026-12-01T10:00:00 "
        "--report json --host-config " LANESWEEP_SOURCE_DIR
        "/data/host-config.example.json"
        " --record " +
            File("rec.json") + " --data-dir " + File("data"),
        keys);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const json grants = json::parse(RunLanesweep("grants --data-dir " + File("data")).out, nullptr, false);
    ASSERT_TRUE(grants.is_object()) << "lanesweep grants gave no object";
    // Without at least one grant the replays below would say nothing about paid runs.
    EXPECT_FALSE(grants["grants"].empty());
    for (int replay = 0; replay < 2; ++replay) {
        // Every replay writes a store, so each needs its own folder, replay0 and replay1.
        const auto replayed = RunLanesweep("--replay " + File("rec.json") + " --report json --data-dir " +
                                               File(("replay" + std::to_string(replay)).c_str()),
                                           keys);
        ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
        EXPECT_EQ(Digest(replayed), Digest(recorded)) << "replay " << replay;
    }
}

TEST_F(ReplayTest, AppEventsOfAScriptAreRecordedAndReplayed) {
    // The focus regained reads the balance the host changed into the store's cache.
    const std::string keys =
        "LANESWEEP_PRO_KEY=p LANESWEEP_ACCESS_KEY=a LANESWEEP_BONANZA_KEY=k LANESWEEP_BONANZA_SECRET=s";
    // The balance starts at 2.5 and the script raises it to 7.25, so the two values tell a stale
    // balance from a fresh one.
    WriteText(File("host.json"), R"({"buy": {"user_type": 3}, "bonanza": {"ready_after_seconds": 0, "cash": 2.5}})");
    WriteText(File("script.json"), R"([
        {"at": 1, "host": {"bonanza": {"cash": 7.25}}},
        {"after": 0.5, "app": "pause"},
        {"after": 0.5, "app": "resume"},
        {"after": 1, "expect": {"Money Text": {"text": "$7.25"}}}])");
    const auto recorded =
        RunLanesweep("--headless --report json --script " + File("script.json") + " --host-config " +
                         File("host.json") + " --record " + File("rec.json") + " --data-dir " + File("data"),
                     keys);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    json apps = json::array();
    const json recording = json::parse(ReadText(File("rec.json")));
    for (const json& input : recording["inputs"]) {
        // Position 1 of an entry is its kind. The host change is left out here, so only the order
        // and frames of the app events are compared.
        if (input[1] == "app") apps.push_back(input);
    }
    // The pause falls at 1 + 0.5 = 1.5 s, frame 90 at 60 frames a second, and the resume at 2 s,
    // frame 120. Each script step becomes two events, in mirrored order: focus goes before the
    // pause and returns after the resume.
    EXPECT_EQ(apps, json::parse(R"([[90, "app", "script", "focus_lost"], [90, "app", "script", "pause"],
                                    [120, "app", "script", "resume"], [120, "app", "script", "focus_gained"]])"));
    // The script and host.json are not passed again, so the new balance can reach this folder only
    // through the recording.
    const auto replayed =
        RunLanesweep("--replay " + File("rec.json") + " --report json --data-dir " + File("empty"), keys);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(Digest(replayed), Digest(recorded));
    const json store = json::parse(RunLanesweep("store dump --data-dir " + File("empty")).out);
    EXPECT_EQ(store["BonanzaSDK.LocalBonanzaCash"], "7.25");
}

TEST_F(ReplayTest, RecordingsThatDoNotFitAreRefusedWithAClearLine) {
    // The length of 30 frames sets the upper bound that the case with a late input expects in its
    // message.
    ASSERT_EQ(
        RunLanesweep("--headless --frames 30 --record " + File("rec.json") + " --data-dir " + File("data")).exitCode,
        0);
    const std::string original = ReadText(File("rec.json"));
    // Each case holds a name, a change to the file and a part of the error line it must cause.
    // Most cases use Reseal() so that the check fits and the rule behind it is the one that
    // answers.
    const std::vector<std::tuple<std::string, std::function<void()>, std::string>> cases = {
        {"another seed",
         [&] {
             json root = json::parse(original);
             root["launch"]["seed"] = 2;
             // Written without a new check on purpose: the stale digest is what this case tests.
             WriteText(File("rec.json"), root.dump());
         },
         "its check digest does not match: the file was edited or damaged"},
        {"another version", [&] { Reseal(File("rec.json"), [](json& root) { root["version"] = 2; }); },
         "made in recording format 2; this build replays format 1 only"},
        {"other tables", [&] { Reseal(File("rec.json"), [](json& root) { root["tables"] = std::string(64, '0'); }); },
         "made with other configuration tables"},
        {"not a recording", [&] { WriteText(File("rec.json"), "[1, 2]"); }, "not a lanesweep recording"},
        {"a number past any double", [&] { WriteText(File("rec.json"), R"({"format": 1e+370})"); }, "not valid JSON"},
        // Numbers out of their field's range, sealed again: never wrapped, cut or cast.
        {"frames -1", [&] { Reseal(File("rec.json"), [](json& root) { root["frames"] = -1; }); },
         "\"frames\" must be between 1 and"},
        {"seed -1", [&] { Reseal(File("rec.json"), [](json& root) { root["launch"]["seed"] = -1; }); },
         "the seed must be between 0 and 4294967295"},
        {"store int past 32 bits",
         [&] {
             // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, an ordinary level, so
             // only a range check before the conversion can catch it.
             Reseal(File("rec.json"), [](json& root) { root["store"]["level"] = json::array({"int", 4294967297}); });
         },
         "store key \"level\" must be between -2147483648 and 2147483647"},
        {"levels 1e+300", [&] { Reseal(File("rec.json"), [](json& root) { root["launch"]["levels"] = 1e300; }); },
         "--levels must be"},
        {"an input past the last frame",
         [&] {
             Reseal(File("rec.json"), [](json& root) {
                 root["inputs"] = json::array({json::array({100000, "key", "p"})});
             });
         },
         "an input's frame must be between 0 and 30"},
    };
    for (const auto& [name, tamper, line] : cases) {
        // Restores the good file first, because Reseal() edits whatever is there and the changes
        // would otherwise pile up.
        WriteText(File("rec.json"), original);
        tamper();
        const auto run = RunLanesweep("--replay " + File("rec.json"));
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.err.find(line), std::string::npos) << name << ": " << run.err;
    }
    WriteText(File("rec.json"), original);
    // The seed belongs to the recorded launch, so even an untouched recording is refused when
    // another is given beside it.
    EXPECT_EQ(RunLanesweep("--replay " + File("rec.json") + " --seed 3").exitCode, 2);
    // This folder holds the store of the recording run, so it serves as the used folder.
    const auto used = RunLanesweep("--replay " + File("rec.json") + " --data-dir " + File("data"));
    EXPECT_EQ(used.exitCode, 2);
    EXPECT_NE(used.err.find("--replay needs a data folder without a store"), std::string::npos) << used.err;
}

// Builds the recording by hand, without a run before it, so that it can hold a press no real run
// would have recorded: a button of the game-over panel early in play.
TEST_F(ReplayTest, APressAimedAtAWidgetThatIsNotThereStopsTheReplayNamingTheFrame) {
    app::Recording recording;
    // Must be the digest of the tables the executable uses; otherwise the file is refused before
    // the first frame.
    recording.tables = app::TablesDigest(std::string(LANESWEEP_SOURCE_DIR) + "/data");
    recording.now = "2026-03-01T12:00:00";
    // Well past the press at frame 40, so a replay that ignored the mismatch would report 120
    // frames.
    recording.frames = 120;
    app::RecordedInput press;
    press.frame = 40;
    press.position = {540, 520};
    press.target = "Canvas/Game Over Panel/Restart Button";
    recording.inputs.push_back(press);
    recording.Save(File("rec.json"));
    const auto run = RunLanesweep("--replay " + File("rec.json") + " --report json");
    // Differs from the 2 of a refused recording: this one was accepted and stopped while playing.
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_NE(run.err.find("replay diverged at frame 40: the press at (540, 520) was aimed at "
                           "\"Canvas/Game Over Panel/Restart Button\", it hits "),
              std::string::npos)
        << run.err;
    // The report is still printed after the stop and counts only the frames up to the press.
    EXPECT_EQ(json::parse(run.out)["frames"], 40);
}

}  // namespace
