/*
 * Checks a static event bus in which handlers are registered under a name and called in order by
 * Trigger. Each list of argument types has its own table, while the clear event, the queue of
 * delayed triggers and the records of owners work across them. Handlers are identified by target
 * and function, so an equal Func made later can remove an earlier one. Delayed triggers wait for
 * FlushLater, or go to a scheduler's poster once one is set. The tables outlive a test, so the
 * fixture empties them after each one.
 */
#include "foundation/EventDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bus = EventDispatcher<>;
using PairBus = EventDispatcher<int, std::string>;

// A listener object whose calls are written down in one shared journal.
struct Listener {
    std::string name;
    // Points to the fixture's journal and does not own it, so listeners must not be called once
    // the fixture is gone.
    std::vector<std::string>* journal;
    void Hit() { journal->push_back(name); }
    void Count(const int& value) { journal->push_back(name + ":" + std::to_string(value)); }
};

class EventDispatcherTest : public ::testing::Test {
protected:
    // Runs after the test's local listeners are gone, so the order matters: Clear drops the
    // handlers first, then the poster is taken away, and the flush empties the queue without
    // reaching a dead listener. Clear still runs handlers added with AddOnClear, so a test whose
    // clear handler uses local variables must call Clear itself.
    void TearDown() override {
        Bus::Clear();
        Bus::SetDelayedPoster(nullptr);
        Bus::FlushLater();
    }
    std::vector<std::string> journal;
};

TEST_F(EventDispatcherTest, HandlersRunInOrderAndTheSameHandlerTwiceRunsTwice) {
    Listener a{"a", &journal}, b{"b", &journal};
    Bus::Add("tick", Bus::Func(&a, &Listener::Hit));
    Bus::Add("tick", Bus::Func(&b, &Listener::Hit));
    Bus::Add("tick", Bus::Func(&a, &Listener::Hit));
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    // One Remove takes out the last occurrence only.
    journal.clear();
    // The chain is a, b, a. Taking out the last a leaves a, b, where taking out the first would
    // leave b, a.
    Bus::Remove("tick", Bus::Func(&a, &Listener::Hit));
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));

    // The entry stays, possibly empty; unknown events and handlers change nothing.
    Bus::Remove("tick", Bus::Func(&a, &Listener::Hit));
    Bus::Remove("tick", Bus::Func(&b, &Listener::Hit));
    Bus::Remove("tick", Bus::Func(&b, &Listener::Hit));
    Bus::Remove("never", Bus::Func(&b, &Listener::Hit));
    Bus::Trigger("never");
    // Removing the last handler keeps the name in the table with a count of 0, whereas triggering
    // or removing under an unknown name does not create an entry.
    EXPECT_TRUE(Bus::HasEntry("tick"));
    EXPECT_EQ(Bus::HandlerCount("tick"), 0u);
    EXPECT_FALSE(Bus::HasEntry("never"));
}

TEST_F(EventDispatcherTest, LambdaHandlersAreIdentifiedByTargetAndExpression) {
    int tag1 = 0, tag2 = 0;
    // Each call evaluates the same lambda expression, so the handlers differ in their target
    // alone; the captured name plays no part in the comparison.
    auto make = [this](const void* target, std::string name) {
        return Bus::Func(target, [this, name] { journal.push_back(name); });
    };
    Bus::Add("tick", make(&tag1, "first"));
    Bus::Add("tick", make(&tag2, "second"));
    // This takes out "first" although the name differs. If the target were ignored, the last
    // match, "second", would go instead.
    Bus::Remove("tick", make(&tag1, "made again"));  // same expression, same target
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
}

TEST_F(EventDispatcherTest, HandlersAddedDuringATriggerWaitForTheNextOne) {
    Listener late{"late", &journal};
    int self = 0;
    // The adder runs on both triggers and registers late each time. The second trigger therefore
    // calls late once, for the registration made during the first, and the newest one waits again.
    Bus::Add("tick", Bus::Func(&self, [&] {
                 journal.push_back("adder");
                 Bus::Add("tick", Bus::Func(&late, &Listener::Hit));
             }));
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
    journal.clear();
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "late"}));
}

TEST_F(EventDispatcherTest, HandlersRemovedDuringATriggerAreNotCalledAfterRemoval) {
    Listener before{"before", &journal}, victim{"victim", &journal}, after{"after", &journal};
    int self = 0;
    // Removes one handler that has already run and one that is still to come, to show that a
    // removal affects the rest of the current run.
    const Bus::Func remover(&self, [&] {
        journal.push_back("remover");
        Bus::Remove("tick", Bus::Func(&victim, &Listener::Hit));
        Bus::Remove("tick", Bus::Func(&before, &Listener::Hit));  // already called: no effect on this run
    });
    Bus::Add("tick", Bus::Func(&before, &Listener::Hit));
    Bus::Add("tick", remover);
    Bus::Add("tick", Bus::Func(&victim, &Listener::Hit));
    Bus::Add("tick", Bus::Func(&after, &Listener::Hit));
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"before", "remover", "after"}));
    journal.clear();
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "after"}));
}

TEST_F(EventDispatcherTest, OwnerBoundHandlersGoWithTheirOwner) {
    Listener mine{"mine", &journal}, other{"other", &journal};
    // An owner is known by its address alone, so plain integers are enough to stand for two
    // owners.
    int owner = 0, otherOwner = 0;
    Bus::Add("tick", &owner, Bus::Func(&mine, &Listener::Hit));
    EventDispatcher<int>::Add("count", &owner, EventDispatcher<int>::Func(&mine, &Listener::Count));
    Bus::Add("tick", &otherOwner, Bus::Func(&other, &Listener::Hit));
    // Handlers of different argument types are recorded under the same owner, here one from Bus
    // and one from the int family, in the order they were added.
    EXPECT_EQ(EventRemover::AttachedTo(&owner).size(), 2u);
    EXPECT_EQ(EventRemover::AttachedTo(&owner)[0].m_EventName, "tick");

    // The end of an owner has to be announced by this call; the dispatcher does not notice it by
    // itself. Handlers of other owners stay.
    EventRemover::OwnerDestroyed(&owner);
    Bus::Trigger("tick");
    EventDispatcher<int>::Trigger("count", 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"other"}));
    EXPECT_TRUE(EventRemover::AttachedTo(&owner).empty());
    EventRemover::OwnerDestroyed(&owner);  // once only: nothing left to run
}

TEST_F(EventDispatcherTest, EarlyManualRemovalLeavesTheOwnersRemoverHarmless) {
    Listener a{"a", &journal};
    int owner = 0;
    Bus::Add("tick", &owner, Bus::Func(&a, &Listener::Hit));
    Bus::Remove("tick", Bus::Func(&a, &Listener::Hit));
    EventRemover::OwnerDestroyed(&owner);  // finds nothing to remove
    Bus::Trigger("tick");
    EXPECT_TRUE(journal.empty());

    // Added again without owner: the remover of an earlier owner-bound add takes it.
    Bus::Add("tick", &owner, Bus::Func(&a, &Listener::Hit));
    Bus::Remove("tick", Bus::Func(&a, &Listener::Hit));
    Bus::Add("tick", Bus::Func(&a, &Listener::Hit));
    // The owner's record outlives the manual removal and looks for an equal handler, not for a
    // particular registration. It therefore takes out the handler that was last added without an
    // owner.
    EventRemover::OwnerDestroyed(&owner);
    EXPECT_EQ(Bus::HandlerCount("tick"), 0u);
}

TEST_F(EventDispatcherTest, AnOwnerDestroyedDuringATriggerStopsItsLaterHandlers) {
    Listener doomed{"doomed", &journal};
    int owner = 0, self = 0;
    // The destroyer is first in the chain, so doomed is already part of the running trigger when
    // its owner goes. It is skipped because handlers are checked again just before they are
    // called.
    Bus::Add("tick", Bus::Func(&self, [&] {
                 journal.push_back("destroyer");
                 EventRemover::OwnerDestroyed(&owner);
             }));
    Bus::Add("tick", &owner, Bus::Func(&doomed, &Listener::Hit));
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"destroyer"}));
}

TEST_F(EventDispatcherTest, DelayedTriggerCallsTheChainCapturedAtTheCall) {
    Listener early{"early", &journal}, removed{"removed", &journal}, late{"late", &journal};
    EventDispatcher<int>::Add("count", EventDispatcher<int>::Func(&early, &Listener::Count));
    EventDispatcher<int>::Add("count", EventDispatcher<int>::Func(&removed, &Listener::Count));
    // Captures the chain early, removed. When it runs later, late is missing because it was not
    // captured, and removed is skipped because it is no longer registered.
    EventDispatcher<int>::TriggerDelayed("count", 5, 0.0f);
    EventDispatcher<int>::Add("count", EventDispatcher<int>::Func(&late, &Listener::Count));
    EventDispatcher<int>::Remove("count", EventDispatcher<int>::Func(&removed, &Listener::Count));
    EXPECT_TRUE(journal.empty()) << "a delay of 0 waits for the next frame";

    // The queue is shared between argument types, so flushing through Bus runs the trigger posted
    // by the int family. The result is the number of posted actions, not of handlers.
    EXPECT_EQ(Bus::FlushLater(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"early:5"}));
    EXPECT_EQ(Bus::FlushLater(), 0u);

    // A negative delay runs at once; an event without handlers posts nothing.
    journal.clear();
    // This trigger runs inside the call and uses the chain as it stands now, so late is included
    // and nothing is queued.
    EventDispatcher<int>::TriggerDelayed("count", 6, -1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early:6", "late:6"}));
    Bus::TriggerDelayed("nothing", 0.0f);
    EXPECT_EQ(Bus::FlushLater(), 0u);
}

TEST_F(EventDispatcherTest, TheSchedulersPosterTakesDelayedTriggers) {
    Listener a{"a", &journal};
    Bus::Add("tick", Bus::Func(&a, &Listener::Hit));
    Bus::TriggerDelayed("tick", 0.0f);  // queued before the scheduler is there

    std::vector<std::pair<std::function<void()>, float>> posted;
    // The poster refers to the local vector; TearDown sets it back to null so that later tests do
    // not post into a vector that is gone.
    Bus::SetDelayedPoster(
        [&](std::function<void()> action, float delay) { posted.emplace_back(std::move(action), delay); });
    Bus::TriggerDelayed("tick", 2.5f);
    ASSERT_EQ(posted.size(), 2u);
    // Setting the poster hands over what was already queued, so the earlier trigger comes first
    // with its delay of 0 and the dispatcher's own queue is left empty.
    EXPECT_EQ(posted[0].second, 0.0f);
    EXPECT_EQ(posted[1].second, 2.5f);
    EXPECT_EQ(Bus::FlushLater(), 0u);
    for (auto& [action, delay] : posted) action();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a"}));
}

TEST_F(EventDispatcherTest, ClearRunsTheClearHandlersOnceThenEmptiesEveryFamily) {
    Listener a{"a", &journal};
    int self = 0;
    std::vector<std::size_t> seenAtClear;
    // The clear handler notes the handler counts while it runs. Finding 1 for each family shows
    // that clear handlers are called before any of the three tables is emptied.
    Bus::AddOnClear(nullptr, Bus::Func(&self, [&] {
                        seenAtClear = {Bus::HandlerCount("tick"), EventDispatcher<int>::HandlerCount("count"),
                                       PairBus::HandlerCount("pair")};
                    }));
    Bus::Add("tick", Bus::Func(&a, &Listener::Hit));
    EventDispatcher<int>::Add("count", EventDispatcher<int>::Func(&a, &Listener::Count));
    PairBus::Add("pair", PairBus::Func(&self, [](const int&, const std::string&) {}));
    // Left in the queue on purpose: its chain is captured before Clear, and the flush below shows
    // that it no longer reaches the listener.
    Bus::TriggerDelayed("tick", 0.0f);

    Bus::Clear();
    EXPECT_EQ(seenAtClear, (std::vector<std::size_t>{1, 1, 1}));
    EXPECT_EQ(Bus::HandlerCount(Bus::EVENT_DISPATCHER_CLEAR), 0u);
    EXPECT_FALSE(Bus::HasEntry("tick"));
    // The other families lose their whole table, not just its entries.
    EXPECT_FALSE(EventDispatcher<int>::HasTable());
    EXPECT_FALSE(PairBus::HasTable());
    Bus::FlushLater();
    EXPECT_TRUE(journal.empty()) << "cleared handlers are not called by a later trigger";

    // A family used again registers with the clear event again.
    seenAtClear.clear();
    EventDispatcher<int>::Add("count", EventDispatcher<int>::Func(&a, &Listener::Count));
    Bus::Clear();
    // The clear handler was itself dropped by the first Clear, so the second one does not call it,
    // yet the int table filled in between is emptied again.
    EXPECT_TRUE(seenAtClear.empty());
    EXPECT_FALSE(EventDispatcher<int>::HasTable());
}

TEST_F(EventDispatcherTest, EachArgumentTypeHasItsOwnTable) {
    using TimePoint = std::chrono::system_clock::time_point;
    int self = 0;
    std::vector<TimePoint> times;
    std::vector<long> longs;
    // Both families use the same event name; the argument type alone decides which table is meant,
    // so a time point never reaches the handler for long.
    EventDispatcher<TimePoint>::Add(
        "time_fetched", EventDispatcher<TimePoint>::Func(&self, [&](const TimePoint& t) { times.push_back(t); }));
    EventDispatcher<long>::Add("time_fetched",
                               EventDispatcher<long>::Func(&self, [&](const long& v) { longs.push_back(v); }));
    const TimePoint fetched = TimePoint{} + std::chrono::hours(42);
    EventDispatcher<TimePoint>::Trigger("time_fetched", fetched);
    EXPECT_EQ(times, (std::vector<TimePoint>{fetched}));
    EXPECT_TRUE(longs.empty());

    std::string seen;
    PairBus::Add("pair",
                 PairBus::Func(&self, [&](const int& n, const std::string& s) { seen = s + std::to_string(n); }));
    // The string made from "x" is a temporary that ends with this statement, so the posted action
    // has to keep its own value until the flush; "x3" shows that it does.
    PairBus::TriggerDelayed("pair", 3, "x", 0.0f);
    Bus::FlushLater();
    EXPECT_EQ(seen, "x3");
}

// A free function needs no target object, and a Func made again from the same function finds it
// for removal.
void Throw() { throw std::runtime_error("handler failed"); }

TEST_F(EventDispatcherTest, AThrowingHandlerStopsTheRestAndReachesTheCaller) {
    Listener a{"a", &journal}, b{"b", &journal};
    Bus::Add("tick", Bus::Func(&a, &Listener::Hit));
    Bus::Add("tick", Bus::Func(&Throw));
    Bus::Add("tick", Bus::Func(&b, &Listener::Hit));
    // The exception leaves through Trigger itself: a has already run by then and b is not reached.
    EXPECT_THROW(Bus::Trigger("tick"), std::runtime_error);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));

    Bus::Remove("tick", Bus::Func(&Throw));
    journal.clear();
    // The table is still usable after the failure; with the throwing handler removed, the same
    // chain runs to its end.
    Bus::Trigger("tick");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
