/*
 * Checks coroutines that run on a component: when their steps execute, how waits for a frame, a
 * time, a condition or another routine resume, and what stops them. The routines append to a log
 * in the fixture, which the tests read after stepping frames. Delayed and repeating calls are
 * checked on the same host component.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Needs no hooks; it is there to own the routines.
class Host : public Component {};

class RoutineTest : public testsupport::EngineTest {
protected:
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> log;
};

// The coroutine keeps a reference to the log across its suspensions, so the log must outlive every
// frame that may resume it.
Routine CountSteps(std::vector<std::string>& log, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back("step " + std::to_string(i));
        co_await NextFrame();
    }
    log.push_back("done");
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachFrameResumesOnce) {
    host.StartRoutine(CountSteps(log, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"step 0"}));
    StepFrames(1);
    EXPECT_EQ(log.back(), "step 1");
    StepFrames(1);
    EXPECT_EQ(log.back(), "done");
}

Routine WaitThenNote(std::vector<std::string>& log, double seconds, uint64_t& resumedAtStep, Engine& engine) {
    co_await WaitForSeconds(seconds);
    // Read right after the wait, so the caller learns the exact step at which the routine resumed.
    resumedAtStep = engine.fixedStepCount();
    log.push_back("waited");
}

TEST_F(RoutineTest, TwoSecondWaitAtTheFixedStepResumesAtStep140) {
    // One frame per fixed step, as in a physics-bound run.
    engine.SetTargetFrameRate(70);
    uint64_t resumedAt = 0;
    host.StartRoutine(WaitThenNote(log, 2.0, resumedAt, engine));
    StepFrames(139);
    EXPECT_TRUE(log.empty());
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"waited"}));
    EXPECT_EQ(resumedAt, 140u);
}

TEST_F(RoutineTest, WaitResumesInTheFirstFrameAtOrPastTheDeadline) {
    uint64_t resumedAt = 0;
    host.StartRoutine(WaitThenNote(log, 0.05, resumedAt, engine));  // 3 frames of 1/60 s
    StepFrames(2);
    EXPECT_TRUE(log.empty());
    // 3/60 s meets the 0.05 s deadline exactly, so equality must count as reached, and rounding
    // must not push the resume into a fourth frame.
    StepFrames(1);
    EXPECT_EQ(log.size(), 1u);
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await WaitForSeconds(0.5);
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    co_await Inner(log);
    log.push_back("outer end");
    // The log holds four entries here, so the condition stays false and the routine remains
    // suspended to the end of the test.
    co_await WaitUntil([&log] { return log.size() > 10; });
    log.push_back("never");
}

TEST_F(RoutineTest, NestedRoutineRunsItsFirstStepAtOnceAndResumesTheParent) {
    host.StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    StepSeconds(0.5);
    // The parent continues in the same frame in which the inner routine ends, with no frame
    // between the last two entries.
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDestroyedOrDeactivated) {
    host.StartRoutine(CountSteps(log, 100));
    StepFrames(2);
    // Deactivation ends the routine after "step 0" to "step 2", so three further frames add
    // nothing.
    host.gameObject().SetActive(false);
    const size_t stepsSoFar = log.size();
    StepFrames(3);
    EXPECT_EQ(log.size(), stepsSoFar);

    host.gameObject().SetActive(true);
    host.StartRoutine(CountSteps(log, 100));
    engine.Destroy(host.gameObject());
    StepFrames(3);
    // The one new entry is the first step, which ran inside StartRoutine before Destroy; no frame
    // resumed it.
    EXPECT_EQ(log.size(), stepsSoFar + 1);
    EXPECT_EQ(engine.routines().routineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    host.gameObject().SetActive(false);
    const RoutineHandle handle = host.StartRoutine(CountSteps(log, 1));
    EXPECT_FALSE(handle.valid());
    // The coroutine object is created before StartRoutine can refuse it, so the empty log also
    // shows that calling a routine function runs none of its body.
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, StopByHandle) {
    const RoutineHandle handle = host.StartRoutine(CountSteps(log, 100));
    EXPECT_TRUE(engine.routines().IsRunning(handle));
    host.StopRoutine(handle);
    StepFrames(2);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(engine.routines().IsRunning(handle));
}

TEST_F(RoutineTest, DelayedCallsOnceRepeatingAndCancelled) {
    int once = 0;
    int repeated = 0;
    int cancelled = 0;
    host.Invoke([&] { ++once; }, 0.5f);
    host.InvokeRepeating([&] { ++repeated; }, 0.0f, 0.25f);
    const InvokeHandle doomed = host.Invoke([&] { ++cancelled; }, 0.1f);
    host.CancelInvoke(doomed);
    StepSeconds(1.0);
    EXPECT_EQ(once, 1);
    // Both ends count: the first call has no delay, and the one due at 1.0 s still falls in the
    // last frame.
    EXPECT_EQ(repeated, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
    EXPECT_EQ(cancelled, 0);
    // Without a handle this cancels every pending call of the component, including the repeating
    // one.
    host.CancelInvoke();
    StepSeconds(1.0);
    EXPECT_EQ(repeated, 5);
}

}  // namespace
