// The grant queue against the simulated cash-out SDK in a money user's game scene: each
// answer reaches the request that caused it, a grant is on disk before it is launched,
// a refusal gives back what was counted for it, and a grant a restart cut off is paid
// exactly once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RewardSceneFixture.h"
#include "app/StoreFile.h"
#include "economy/GrantQueue.h"
#include "economy/LDDataCtrl.h"
#include "economy/PiggyBank.h"
#include "foundation/MessageCtrl.h"

namespace {

using State = GrantQueue::State;

class GrantQueueTest : public RewardSceneTest {
protected:
    int LifeCount(int row) { return PropCtrl::s_LifeRewardPoolCount[static_cast<size_t>(row - 1)]; }

    // The queue as a second process would read it from the file now.
    std::vector<GrantQueue::Grant> OnDisk() {
        engine::KeyValueStore file(engine.store().File(), engine::StoreAccess::ReadOnly);
        return GrantQueue::Parse(file.GetString(GrantQueue::kStoreKey, ""));
    }

    // A new run: the process's memory is gone, the store and the account stay.
    void Restart(hostapp::HostConfig config = {}) {
        engine.store().Commit();
        GrantQueue::ResetStatics();
        host.reset();
        LoadGame(config);
        GrantQueue::Pump();
    }
};

TEST_F(GrantQueueTest, AnswersReachTheirOwnRequestersOneLaunchAtATime) {
    hostapp::HostConfig slow;
    slow.bonanza.answerDelaySeconds = 2;
    LoadGame(slow);
    std::vector<std::pair<int, State>> luckyDraw, welcome;
    auto record = [](std::vector<std::pair<int, State>>& into) {
        return [&into](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>&) {
            into.emplace_back(grant.row, grant.state);
        };
    };
    GrantQueue::Enqueue(GrantQueue::kLuckyDraw, 67, record(luckyDraw));
    GrantQueue::Enqueue(GrantQueue::kFirstLogin, 102, record(welcome));
    EXPECT_EQ(host->cashOut().eventsLaunched(), 1) << "the second waits for the first answer";

    StepSeconds(2.5);
    EXPECT_EQ(luckyDraw, (std::vector<std::pair<int, State>>{{67, State::Credited}}));
    EXPECT_TRUE(welcome.empty());
    StepSeconds(2.5);
    EXPECT_EQ(welcome, (std::vector<std::pair<int, State>>{{102, State::Credited}}));
    EXPECT_EQ(luckyDraw.size(), 1u);
    EXPECT_EQ(Credited(), (std::vector<int>{67, 102}));
    EXPECT_EQ(GrantQueue::OpenCount(), 0);
}

TEST_F(GrantQueueTest, AGrantIsOnDiskAsLaunchedBeforeTheHostHearsOfIt) {
    LoadGame();
    PropCtrl::GetRewardID(110);
    const int id = GrantQueue::Enqueue(GrantQueue::kTreasureItem, 110, nullptr);
    // The host has the request (answered later); the file already holds the grant and its count.
    ASSERT_EQ(host->cashOut().eventsLaunched(), 1);
    const std::vector<GrantQueue::Grant> disk = OnDisk();
    ASSERT_EQ(disk.size(), 1u);
    EXPECT_EQ(disk[0].id, id);
    EXPECT_EQ(disk[0].state, State::Launched);
    EXPECT_GE(disk[0].cashBefore, 0);
    engine::KeyValueStore file(engine.store().File(), engine::StoreAccess::ReadOnly);
    EXPECT_EQ(file.GetInt("life_reward_pool_count_110"), 1);

    StepSeconds(1);
    EXPECT_EQ(OnDisk()[0].state, State::Credited);
}

TEST_F(GrantQueueTest, AGrantTheStoreCannotSaveIsRefusedWithoutAskingTheHost) {
    LoadGame();
    std::filesystem::remove(engine.store().File());  // the next commit fails
    PropCtrl::GetRewardID(110);
    std::optional<State> heard;
    GrantQueue::Enqueue(
        GrantQueue::kTreasureItem, 110,
        [&heard](const GrantQueue::Grant& grant, const std::optional<RewardInCustomEvent>&) { heard = grant.state; });
    EXPECT_FALSE(heard.has_value()) << "told on the next frame, after the win it was about to show";
    StepSeconds(1);
    EXPECT_EQ(heard, State::Refused);
    EXPECT_EQ(host->cashOut().eventsLaunched(), 0);
    EXPECT_EQ(LifeCount(110), 0);
    ASSERT_FALSE(OnDisk().empty()) << "later commits write the store again";
    EXPECT_EQ(OnDisk().back().settledBy, "store");
}

TEST_F(GrantQueueTest, ARefusedGrantGivesBackWhatWasCountedForIt) {
    struct Case {
        const char* feature;
        int row;
        std::function<void()> count;       // what the feature does before it queues
        std::function<void()> expectBack;  // after the refusal
    };
    const std::vector<Case> cases = {
        {GrantQueue::kTreasureItem, 110, [] { PropCtrl::GetRewardID(110); }, [this] { EXPECT_EQ(LifeCount(110), 0); }},
        {GrantQueue::kLuckyDraw, 67, [] { LDDataCtrl::GetRewardID(67); },
         [] { EXPECT_EQ(LDDataCtrl::s_LifeRewardPoolCount[66], 0); }},
        {GrantQueue::kJarStage, 13,
         [] {
             engine::Prefs::SetInt("task_reward_1", 1);
             PropCtrl::ClearTaskStar();
         },
         [] {
             EXPECT_EQ(engine::Prefs::GetInt("task_reward_1"), 0);
             EXPECT_EQ(PropCtrl::s_TaskStarAmount, 6);
         }},
        {GrantQueue::kTaskStar, 21, [] {}, [] { EXPECT_EQ(PropCtrl::s_TaskStarAmount, 0); }},
    };
    hostapp::HostConfig refusing;
    refusing.bonanza.failMethods = {"launchEvent"};
    LoadGame(refusing);
    LDDataCtrl::InitData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feature);
        PropCtrl::ClearTaskStar();
        c.count();
        // No requester is left to show it (a closed panel): the queue itself says so.
        GrantQueue::Enqueue(c.feature, c.row, nullptr, c.feature == std::string(GrantQueue::kJarStage) ? 6 : 0);
        StepSeconds(1);
        c.expectBack();
        EXPECT_EQ(OnDisk().back().state, State::Refused);
        EXPECT_EQ(Shown("Message Text"), GrantQueue::kNotPaidText);
    }
    EXPECT_TRUE(Credited().empty());
}

TEST_F(GrantQueueTest, AGrantARestartCutOffIsSettledByTheBalanceAndPaidOnce) {
    struct Case {
        const char* name;
        hostapp::HostConfig before;
        bool markLaunched;  // the run died after saving the launch, before the host heard it
    };
    hostapp::HostConfig lostAnswer;
    lostAnswer.bonanza.answerDelaySeconds = 60;  // credited; the answer never comes
    hostapp::HostConfig neverReady;
    neverReady.bonanza.readyAfterSeconds = -1;  // never launched
    const Case cases[] = {
        {"credited, the answer lost", lostAnswer, false},
        {"launched, never reached the host", neverReady, true},
        {"queued, never launched", neverReady, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadGame(c.before);
        StepSeconds(0.5);
        PropCtrl::GetRewardID(102);
        GrantQueue::Enqueue(GrantQueue::kFirstLogin, 102, nullptr);
        StepSeconds(1);
        if (c.markLaunched) {
            nlohmann::json list = nlohmann::json::parse(engine.store().GetString(GrantQueue::kStoreKey));
            list.back()["state"] = "launched";
            list.back()["cash_before"] = 0;
            list.back()["coin_before"] = 0;
            engine.store().SetString(GrantQueue::kStoreKey, list.dump());
        }

        Restart();
        StepSeconds(2);
        EXPECT_EQ(Credited(), (std::vector<int>{102}));
        EXPECT_EQ(host->cashOut().coin(), 10000);
        EXPECT_EQ(LifeCount(102), 1);
        ASSERT_FALSE(OnDisk().empty());
        EXPECT_EQ(OnDisk().back().state, State::Credited);
        // The next case starts from an empty account and store.
        GrantQueue::ResetStatics();
        host.reset();
        std::filesystem::remove_all(data.path() / "host");
        engine.store().DeleteAll();
    }
}

TEST_F(GrantQueueTest, TheLuckyDrawsFormerPendingListIsTakenOverOnce) {
    LoadGame();
    StepSeconds(0.5);
    // An earlier version's list: a win launched while the account held no coins (it has
    // landed since: the host's balance moved), and one not launched.
    host->cashOut().ChangeBalances(std::nullopt, 5000);
    engine.store().SetString(GrantQueue::kOldLuckyDrawKey, "67,2,5000,0,1;67,2,5000,-1,2;");
    GrantQueue::ResetStatics();
    GrantQueue::Pump();
    StepSeconds(2);
    EXPECT_EQ(Credited(), (std::vector<int>{0, 67})) << "the host's change, then only the win not launched";
    EXPECT_EQ(host->cashOut().coin(), 10000);
    EXPECT_FALSE(engine.store().HasKey(GrantQueue::kOldLuckyDrawKey));
    const std::vector<GrantQueue::Grant> disk = OnDisk();
    ASSERT_EQ(disk.size(), 2u);
    EXPECT_EQ(disk[0].settledBy, "balance");
    EXPECT_EQ(disk[1].settledBy, "answer");
}

}  // namespace
