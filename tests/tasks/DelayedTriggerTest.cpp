// The event bus's later triggers run on the task scheduler once it is there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/EventDispatcher.h"
#include "support/EngineFixture.h"
#include "tasks/AsyncTaskScheduler.h"

namespace {

using Bus = EventDispatcher<>;

class DelayedTriggerTest : public testsupport::EngineTest {
protected:
    void Listen(const std::string& event) {
        // The event name is captured by value, since the listener is called long after the
        // parameter is gone.
        Bus::Add(event, Bus::Func(this, [this, event] { journal.push_back(event); }));
    }
    std::vector<std::string> journal;
};

TEST_F(DelayedTriggerTest, TriggersWaitForTheSchedulerAndThenRunOnItsFrames) {
    Listen("early");
    Listen("soon");
    Listen("later");
    Bus::TriggerDelayed("early", 0.0f);  // before there is a scheduler
    StepFrames(2);
    EXPECT_TRUE(journal.empty());

    // Launching the scheduler hands it the trigger that was waiting in the bus, so "early" runs on
    // the next frame, ahead of "soon".
    tasks::AsyncTaskScheduler::NotifyApplicationIsLaunching();
    Bus::TriggerDelayed("soon", 0.0f);
    Bus::TriggerDelayed("later", 0.5f);
    EXPECT_TRUE(journal.empty()) << "a delay of 0 waits for the next frame";
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "soon"}));
    // One frame plus 0.4 seconds is still short of the 0.5 second delay; the next 0.2 seconds pass
    // it.
    StepSeconds(0.4);
    EXPECT_EQ(journal.size(), 2u);
    StepSeconds(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "soon", "later"}));
    EXPECT_EQ(Bus::FlushLater(), 0u) << "nothing waits in the bus's own queue";
}

TEST_F(DelayedTriggerTest, OnceTheSchedulerIsGoneTriggersWaitInTheBusAgain) {
    Listen("tick");
    tasks::AsyncTaskScheduler::NotifyApplicationIsLaunching();
    engine.Destroy(*engine.Find(tasks::AsyncTaskScheduler::kObjectName));
    // Lets the destruction take effect before the next trigger is posted.
    StepFrames(1);
    Bus::TriggerDelayed("tick", 0.0f);
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    // Flushing runs the waiting triggers itself and returns how many there were, so the journal is
    // filled without another frame.
    EXPECT_EQ(Bus::FlushLater(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick"}));
}

}  // namespace
