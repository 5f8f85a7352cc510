// Processes the game and its tools start never outlive them, however they end: a game
// killed while it starts leaves no material server, a killed sweep or simulation leaves
// no runs, and a stopped one exits as a shell reports a signal.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace {

// Waits (at most five seconds) until no process names the folder $T/$1 on its command
// line; fails, listing them, if some still do.
constexpr const char* kNoneLeft = R"(
none_left() {
  for try in $(seq 1 50); do pgrep -f "$T/$1" >/dev/null || return 0; sleep 0.1; done
  pgrep -af "$T/$1"; return 1
}
)";

// Until the tool has started $2 runs with data folders under $T/$1.
constexpr const char* kRunsStarted = R"sh(
runs_started() {
  for try in $(seq 1 100); do [ "$(pgrep -fc -- "--data-dir $T/$1/")" -ge "$2" ] && return 0; sleep 0.05; done
  return 1
}
)sh";

}  // namespace

TEST(ChildLifetimeTest, AGameKilledInItsFirstMomentsLeavesNoMaterialServer) {
    // LANESWEEP_EARLY_KILLS=200 repeats it as often as a tester would.
    const char* kills = std::getenv("LANESWEEP_EARLY_KILLS");
    testsupport::TempFolder scratch;
    const testsupport::GameOutput run =
        testsupport::RunShell("T=" + scratch.path().string() + "\nN=" + (kills ? kills : "30") +
                              "\nCONF=" LANESWEEP_SOURCE_DIR "/data/host-config.example.json\n" + kNoneLeft + R"(
for i in $(seq 1 $N); do
  $LANESWEEP --headless --seconds 100 --data-dir $T/d --host-config $CONF >/dev/null 2>&1 &
  pid=$!
  sleep 0.0$((RANDOM % 10))
  kill -9 $pid; wait $pid 2>/dev/null
done
none_left d
)");
    EXPECT_EQ(run.exitCode, 0) << "left running:\n" << run.out << run.err;
}

TEST(ChildLifetimeTest, AToolKilledOrStoppedTakesItsRunsWithIt) {
    struct Case {
        const char* tool;  // writes under $T/s
        const char* signal;
        const char* exitCode;  // of the tool
    };
    constexpr const char* kSweep = "sweep --seeds 1-3 --jobs 3 --levels 100 --out $T/s";
    constexpr const char* kSimulate = "simulate --days 5 --levels-per-day 100 --jobs 3 --data-dir $T/s";
    for (const Case c : {Case{kSweep, "KILL", "137"}, Case{kSweep, "TERM", "143"}, Case{kSweep, "INT", "130"},
                         Case{kSimulate, "KILL", "137"}, Case{kSimulate, "TERM", "143"}}) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.signal);
        testsupport::TempFolder scratch;
        const testsupport::GameOutput run =
            testsupport::RunShell("T=" + scratch.path().string() + "\n" + kNoneLeft + kRunsStarted + "$LANESWEEP " +
                                  c.tool + " >/dev/null 2>&1 &\n" + R"(
tool=$!
runs_started s 3 || { kill -9 $tool; echo "the runs did not start"; exit 1; }
kill -)" + c.signal + R"( $tool; wait $tool; echo $? > $T/exit
none_left s
)");
        EXPECT_EQ(run.exitCode, 0) << "left running:\n" << run.out << run.err;
        EXPECT_EQ(testsupport::ReadText(scratch.path() / "exit"), std::string(c.exitCode) + "\n");
    }
}
