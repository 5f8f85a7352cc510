// The end of a run as the exit code, the report and stderr tell it: progress that did
// not reach the store is never reported as a finished run, nor is a stopped one.
#include "app/RunOutcome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

TEST(RunOutcomeTest, ADiskThatFillsDuringTheRunGivesExitOneAndSavedFalse) {
    // unshare -r makes the user root in a new namespace, which lets the script mount a tmpfs, and
    // -m keeps that mount private to it. The mount goes away with the inner shell, so results are
    // written to $T, outside the small disk.
    if (!testsupport::UserNamespacesAvailable()) GTEST_SKIP() << "user namespaces are not available (unshare -rm)";
    // The filler takes 112 blocks of 4k, 448k of the 512k, so the store and its growth share at
    // most 64k. T is exported because the inner bash expands it itself. Exit 98 means the mount
    // failed and 97 that the first run did.
    testsupport::TempFolder scratch;
    // Room for the store to open, not for three levels of progress.
    const testsupport::GameOutput run = testsupport::RunShell("export T=" + scratch.path().string() + R"(
mkdir $T/disk
export LANESWEEP
unshare -rm bash -c '
  mount -t tmpfs -o size=512k tmpfs $T/disk || exit 98
  mkdir $T/disk/d
  $LANESWEEP --headless --autoplay --levels 1 --data-dir $T/disk/d >/dev/null 2>&1 || exit 97
  dd if=/dev/zero of=$T/disk/fill bs=4k count=112 2>/dev/null
  $LANESWEEP --headless --autoplay --levels 3 --report json --data-dir $T/disk/d >$T/report 2>$T/err
  echo $? > $T/exit
  rm $T/disk/fill
  $LANESWEEP store get level --data-dir $T/disk/d > $T/stored-level
'
)");
    // This is the status of the last command, the store read, which runs after the filler is
    // removed: the store must still open after the failed commits.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto& t = scratch.path();
    EXPECT_EQ(testsupport::ReadText(t / "exit"), "1\n");
    const auto report = nlohmann::json::parse(testsupport::ReadText(t / "report"));
    EXPECT_EQ(report["saved"], false);
    const std::string err = testsupport::ReadText(t / "err");
    EXPECT_NE(err.find("lanesweep: progress not saved: the disk is full"), std::string::npos) << err;
    // The stored level must lag behind the level the run reached, which shows that saved false was
    // true. stoi stops at the trailing newline.
    EXPECT_LT(std::stoi(testsupport::ReadText(t / "stored-level")), report["level_end"].get<int>());
}

TEST(RunOutcomeTest, ADiskThatRecoversDuringTheRunGivesExitZeroAndSavedTrue) {
    if (!testsupport::UserNamespacesAvailable()) GTEST_SKIP() << "user namespaces are not available (unshare -rm)";
    // The loop looks for the failed commit up to 500 times, 0.01 seconds apart, then frees the
    // disk. kill -0 sends no signal and just asks whether the game still runs; exit 96 means it
    // ended too early to recover. Twelve levels give it that time.
    testsupport::TempFolder scratch;
    // The disk fills; once a commit has failed, room comes back while the run goes on.
    const testsupport::GameOutput run = testsupport::RunShell("export T=" + scratch.path().string() + R"(
mkdir $T/disk
export LANESWEEP
unshare -rm bash -c '
  mount -t tmpfs -o size=512k tmpfs $T/disk || exit 98
  mkdir $T/disk/d
  $LANESWEEP --headless --autoplay --levels 1 --data-dir $T/disk/d >/dev/null 2>&1 || exit 97
  dd if=/dev/zero of=$T/disk/fill bs=4k count=112 2>/dev/null
  $LANESWEEP --headless --autoplay --levels 12 --report json --data-dir $T/disk/d >$T/report 2>$T/err &
  game=$!
  for try in $(seq 1 500); do grep -q "could not commit" $T/err && break; sleep 0.01; done
  rm $T/disk/fill
  kill -0 $game || exit 96
  wait $game; echo $? > $T/exit
  $LANESWEEP store get level --data-dir $T/disk/d > $T/stored-level
'
)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto& t = scratch.path();
    const std::string err = testsupport::ReadText(t / "err");
    // Without this the test could pass on a run whose disk had never been full.
    ASSERT_NE(err.find("the disk is full"), std::string::npos) << err;
    EXPECT_EQ(testsupport::ReadText(t / "exit"), "0\n") << err;
    const auto report = nlohmann::json::parse(testsupport::ReadText(t / "report"));
    EXPECT_EQ(report["saved"], true);
    EXPECT_EQ(std::stoi(testsupport::ReadText(t / "stored-level")), report["level_end"].get<int>());
}

TEST(RunOutcomeTest, AStopSignalSavesAndExitsWith128PlusTheSignal) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(c.name);
        // Reading from the fifo blocks until the first line arrives. After the kill, cat drains
        // the rest, so the game does not write into a closed pipe while it stops. substr(3) turns
        // "SIGTERM" into the "TERM" that kill takes.
        testsupport::TempFolder scratch;
        // The first progress line shows the run is under way; then the signal comes.
        const testsupport::GameOutput run = testsupport::RunShell("T=" + scratch.path().string() + R"(
mkfifo $T/progress
$LANESWEEP --headless --autoplay --seconds 100000 --data-dir $T/data > $T/progress &
pid=$!
{ read -r first; kill -)" + std::string(c.name).substr(3) + R"( $pid; cat > /dev/null; } < $T/progress
wait $pid; echo $? > $T/exit
$LANESWEEP store get game_version --data-dir $T/data)");
        // SIGTERM is 15 and gives 143, SIGINT is 2 and gives 130.
        EXPECT_EQ(testsupport::ReadText(scratch.path() / "exit"), std::to_string(128 + c.signal) + "\n") << run.err;
        EXPECT_NE(run.err.find(std::string("stopped by ") + c.name), std::string::npos) << run.err;
        EXPECT_EQ(run.exitCode, 0) << "the store holds the run's progress: " << run.err;
    }
}

TEST(RunOutcomeTest, TheReportSaysWhetherTheRunWasSavedAndWhichSignalStoppedIt) {
    app::RunOutcome outcome;
    nlohmann::json report;
    outcome.AddTo(report);
    // The comparison is exact, so a run that nothing stopped must have no "signal" key at all.
    EXPECT_EQ(report, nlohmann::json({{"saved", true}}));
    EXPECT_EQ(outcome.ExitCode(), 0);
    EXPECT_EQ(outcome.Problem(), "");

    // The same report is filled again, so AddTo must overwrite the earlier "saved". With both
    // troubles present the signal decides the exit code, 128 + 15 = 143, and not the 1 of unsaved
    // progress, while the text names both.
    outcome.saved = false;
    outcome.saveFailure = "the disk is full";
    outcome.signal = SIGTERM;
    outcome.AddTo(report);
    EXPECT_EQ(report, nlohmann::json({{"saved", false}, {"signal", "SIGTERM"}}));
    EXPECT_EQ(outcome.ExitCode(), 143);
    EXPECT_EQ(outcome.Problem(), "progress not saved: the disk is full; stopped by SIGTERM");
}
