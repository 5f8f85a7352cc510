/*
 * Checks how the scheduler shares, queues, cancels and finishes tasks, using probe tasks whose
 * work stays open until the test releases it. Each probe writes its progress and callbacks to one
 * log, and the tests compare the counts or the order of those lines. A task that may run begins
 * inside StartTask, up to its first wait; what follows needs frames, which the tests supply with
 * StepFrames. Tasks with the same key count as duplicates, so labels tell them apart in the log.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "tasks/AsyncTaskScheduler.h"
#include "tasks/CoroutineTask.h"

using namespace tasks;

namespace {

// A task whose work lasts until the test releases it, recording every callback.
class ProbeTask : public AsyncTaskAdapter {
public:
    ProbeTask(std::string url, std::vector<std::string>& log, std::string label)
        : AsyncTaskAdapter(std::move(url)), log_(log), label_(std::move(label)) {}
    engine::Routine DoTask() override {
        log_.push_back(label_ + " runs");
        // The flag is looked at again as frames pass, so setting it has no effect until the test
        // steps. The "done" line appears only if the routine is resumed after that.
        co_await engine::WaitUntil([this] { return released; });
        log_.push_back(label_ + " done");
    }
    void OnTaskUpdate(bool duplicate) override { log_.push_back(label_ + " update " + (duplicate ? "dup" : "first")); }
    void OnCancel(bool duplicate) override { log_.push_back(label_ + " cancel " + (duplicate ? "dup" : "first")); }
    void OnClear(bool duplicate) override { log_.push_back(label_ + " clear " + (duplicate ? "dup" : "first")); }
    bool released = false;

private:
    // Refers to the fixture's log, which therefore has to outlive the task.
    std::vector<std::string>& log_;
    std::string label_;
};

class AsyncTaskSchedulerTest : public testsupport::EngineTest {
protected:
    // Creates a task without starting it. The defaults, an empty tag and a limit of 0, leave it
    // free of any limit on running tasks.
    std::shared_ptr<ProbeTask> Make(const std::string& url, const std::string& label, const std::string& tag = "",
                                    int limit = 0) {
        auto task = std::make_shared<ProbeTask>(url, log, label);
        task->SetTaskTag(tag);
        task->SetTaskCountLimit(limit);
        return task;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    std::vector<std::string> log;
};

TEST_F(AsyncTaskSchedulerTest, DuplicatesShareOneRunAndHearEveryCallback) {
    auto first = Make("http://host/a", "A");
    auto second = Make("http://host/a", "B");
    auto third = Make("http://host/a", "C");
    // Only the first task asks for updates, yet the duplicates behind it hear them too.
    first->SetListenUpdate(true);
    first->StartTask(false);
    second->StartTask(false);
    third->StartTask(false);
    // Each newcomer is placed right behind the first task: A, then A-B, then A-C-B. Callbacks
    // follow this chain, which is why C is told before B although it was started later.
    EXPECT_EQ(first->duplicatedTask(), third) << "a later duplicate goes directly behind the first task";
    EXPECT_EQ(third->duplicatedTask(), second);
    StepFrames(1);
    EXPECT_EQ(Count("A runs"), 1);
    EXPECT_EQ(Count("B runs") + Count("C runs"), 0);
    EXPECT_EQ(Count("C update dup"), 1);
    EXPECT_EQ(Count("B update dup"), 1);
    AsyncTaskScheduler::CancelTask("http://host/a");
    EXPECT_EQ(std::vector<std::string>(log.end() - 6, log.end()),
              (std::vector<std::string>{"A cancel first", "A clear first", "C cancel dup", "C clear dup",
                                        "B cancel dup", "B clear dup"}));
    // Releasing after the cancel shows that the routine is really stopped and not merely waiting
    // for its flag.
    first->released = true;
    StepFrames(2);
    EXPECT_EQ(Count("A done"), 0) << "a cancelled task's routine stops";
    EXPECT_EQ(AsyncTaskScheduler::sInstance()->liveTaskCount(), 0u);
}

// A duplicate started as unique is not linked behind the running task, so it hears nothing, not
// even the clear when that task ends.
TEST_F(AsyncTaskSchedulerTest, UniqueDuplicateIsIgnoredEntirely) {
    auto first = Make("k", "A");
    auto second = Make("k", "B");
    first->StartTask(true);
    second->StartTask(true);
    EXPECT_EQ(first->duplicatedTask(), nullptr);
    first->released = true;
    StepFrames(2);
    EXPECT_EQ(Count("B clear dup") + Count("B clear first"), 0);
}

TEST_F(AsyncTaskSchedulerTest, TagLimitStartsOnePendingTaskPerFreedSlotInOrder) {
    std::vector<std::shared_ptr<ProbeTask>> queued;
    for (int i = 0; i < 5; ++i) {
        queued.push_back(Make("t" + std::to_string(i), "T" + std::to_string(i), "download", 2));
        queued.back()->StartTask(false);
    }
    auto untagged = Make("free", "F");
    untagged->StartTask(false);
    // No frame has passed yet, so T0, T1 and F began inside StartTask. The limit of 2 holds back
    // T2 to T4, while F has no tag and is not counted.
    EXPECT_EQ(log, (std::vector<std::string>{"T0 runs", "T1 runs", "F runs"}));
    EXPECT_EQ(AsyncTaskScheduler::sInstance()->runningCount("download"), 2);

    AsyncTaskScheduler::CancelTask("t3");  // pending: frees no slot
    StepFrames(2);
    EXPECT_EQ(Count("T2 runs"), 0);

    queued[0]->released = true;
    StepFrames(1);  // T0 ends; the next starts after one frame of idle time
    EXPECT_EQ(Count("T2 runs"), 0);
    StepFrames(1);
    EXPECT_EQ(Count("T2 runs"), 1);
    EXPECT_EQ(Count("T4 runs"), 0);

    AsyncTaskScheduler::CancelTask("t1");  // started: its slot goes to T4
    StepFrames(1);
    EXPECT_EQ(Count("T4 runs"), 1);
    // T2 and T4 have taken the places of T0 and T1, so the tag is back at its limit of 2.
    EXPECT_EQ(AsyncTaskScheduler::sInstance()->runningCount("download"), 2);
}

TEST_F(AsyncTaskSchedulerTest, EmptyKeyAndChainBehindChainAreErrors) {
    EXPECT_THROW(Make("", "E")->StartTask(false), std::invalid_argument);
    auto first = Make("k", "A");
    first->StartTask(false);
    // B is attached by hand, so the running task already has a follower when C arrives under the
    // same key with D behind it. Joining two such chains is refused with an exception.
    first->SetDuplicatedTask(Make("k", "B"));
    auto chained = Make("k", "C");
    chained->SetDuplicatedTask(Make("k", "D"));
    try {
        chained->StartTask(false);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "This is not a new task.");
    }
}

TEST_F(AsyncTaskSchedulerTest, PostedActionsAndRoutinesWithCallbacks) {
    int immediate = 0;
    int nextFrame = 0;
    int delayed = 0;
    // A negative delay runs the action within the call itself, whereas Post leaves it for the next
    // frame.
    AsyncTaskScheduler::PostDelayed([&] { ++immediate; }, -1);
    EXPECT_EQ(immediate, 1);
    AsyncTaskScheduler::Post([&] { ++nextFrame; });
    AsyncTaskScheduler::PostDelayed([&] { ++delayed; }, 0.5f);
    EXPECT_EQ(nextFrame, 0);
    StepFrames(1);
    EXPECT_EQ(nextFrame, 1);
    StepSeconds(0.5);
    EXPECT_EQ(delayed, 1);

    std::vector<bool> actions;
    // The frame count is a parameter and not a capture because a coroutine copies its parameters
    // into its own state, while captures stay in the lambda object.
    auto work = [](int frames) -> engine::Routine {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
    };
    auto task = std::make_shared<CoroutineTask>("job", work(2), [&](bool dup) { actions.push_back(dup); });
    // Shares the key "job" and so rides on the first task's run. Its own 100 frames of work are
    // not waited for: both callbacks arrive within three frames, with false for the first task and
    // true for the duplicate.
    auto rider = std::make_shared<CoroutineTask>("job", work(100), [&](bool dup) { actions.push_back(dup); });
    task->StartCoroutine();
    rider->StartCoroutine();
    StepFrames(3);
    EXPECT_EQ(actions, (std::vector<bool>{false, true}));
}

TEST_F(AsyncTaskSchedulerTest, NothingRunsOnceQuitting) {
    AsyncTaskScheduler::NotifyApplicationIsQuitting();
    int ran = 0;
    // A delay of -1 would otherwise run at once, so a count of 0 shows that even immediate actions
    // are dropped after quitting.
    AsyncTaskScheduler::PostDelayed([&] { ++ran; }, -1);
    Make("k", "A")->StartTask(false);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(AsyncTaskScheduler::sInstance(), nullptr);
}

TEST_F(AsyncTaskSchedulerTest, ItemPoolNeverPassesItsLimit) {
    std::vector<std::shared_ptr<ProbeTask>> tasks;
    for (int i = 0; i < 300; ++i) {
        // The keys differ because equal keys would share one run. All 300 tasks are open together
        // and end together, which returns far more than one item to the pool at a time.
        tasks.push_back(Make(std::to_string(i), "T"));
        tasks.back()->StartTask(false);
    }
    for (auto& task : tasks) task->released = true;
    StepFrames(2);
    // Equality also fails for a pool that keeps too few items, which a mere upper bound would let
    // through.
    EXPECT_EQ(AsyncTaskScheduler::sInstance()->poolSize(), AsyncTaskScheduler::TASK_POOL_MAX_SIZE);
}

}  // namespace
