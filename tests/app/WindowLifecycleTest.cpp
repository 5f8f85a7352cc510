// The real executable in a window on a virtual display, hidden and shown again as a
// desktop does when it is minimised and restored: the game hears the pause and the
// resume, steps no frame between them, and its sound stands still too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;

TEST(WindowLifecycleTest, AWindowHiddenAndShownPausesAndResumesTheGameAndItsSound) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    }
    const testsupport::TempFolder folder;
    constexpr double kHiddenSeconds = 1.5;
    // The X11 libraries under SDL's window keep a few allocations to the end of the
    // process; a sanitizer build's leak checker would fail the game for them. The window
    // is hidden once the game has stepped 30 frames (its first frame file is there): a
    // start slowed by load must not swallow the hiding and showing in one batch of events.
    const auto run = testsupport::RunShell("cd " + folder.path().string() + R"(
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 LANESWEEP
unset SDL_VIDEODRIVER
xvfb-run -a -s '-screen 0 1280x1024x24' bash -c '
  $LANESWEEP --seconds 3 --report json --data-dir data --png-dir frames --png-every 30 > report.json & game=$!
  window=$(xdotool search --sync --name "Lane Sweep 3D" | head -1)
  until ls frames/*.png >/dev/null 2>&1; do sleep 0.1; done
  xdotool windowunmap --sync $window
  sleep )" + std::to_string(kHiddenSeconds) +
                                           R"(; xdotool windowmap --sync $window; xdotool windowfocus --sync $window
  wait $game'
)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const json report = json::parse(testsupport::ReadText(folder.path() / "report.json"));
    const json& events = report["app_events"];
    std::vector<std::string> names;
    for (const json& event : events) names.push_back(event["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"focus_lost", "pause", "resume", "focus_gained"})) << report.dump();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1]["frame"], events[2]["frame"]) << "no frame between the pause and the resume";
    EXPECT_EQ(report["game_seconds"], 3.0);
    const double wall = report["wall_seconds"], sound = report["sound_seconds"];
    EXPECT_GT(wall, 3.0 + kHiddenSeconds * 0.8);
    EXPECT_LT(sound, wall - kHiddenSeconds * 0.8) << "the sound went on while hidden";
}

}  // namespace
