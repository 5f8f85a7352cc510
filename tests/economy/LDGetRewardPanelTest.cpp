// The lucky-draw reward panel in its scene, against the simulated cash-out service: what
// a win shows, when it reads as paid, a refused credit, and a win whose answer a restart
// cut off, which is paid exactly once.
#include <gtest/gtest.h>

#include "economy/GrantQueue.h"
#include "economy/LDGetRewardPanel.h"
#include "support/LuckyDrawFixture.h"

namespace {

class LDGetRewardPanelTest : public ldtest::LuckyDrawFixture {
protected:
    // The digits drawn in the part's number, left to right.
    std::string Digits(const std::string& part) {
        std::string text;
        engine::GameObject* number = engine.Find(part + " Digits");
        if (!number) return "<none>";
        for (engine::Transform* child : number->transform().children()) {
            if (!child->gameObject().IsDestroyed()) text += child->gameObject().name.back();
        }
        return text;
    }
    // A new run of the program: the service restarts and this process's state is gone.
    void Restart(hostapp::HostConfig config = {}) {
        LDGetRewardPanel::ResetStatics();
        GrantQueue::ResetStatics();
        host.reset();
        if (!config.bonanza.readyAfterSeconds) config.bonanza.readyAfterSeconds = 0;
        StartHost(config);
        InitSdk();
        GrantQueue::Pump();
    }
};

TEST_F(LDGetRewardPanelTest, AWinShowsItsAmountAndReadsPaidOnlyOnceCredited) {
    StartServices();
    LuckyDrawMenu& menu = Open(0);
    menu.ShowGetRewardPanel(64);  // 10000 coins
    StepFrames(1);
    EXPECT_TRUE(Shown(scenes::kLuckyDrawRewardPanelName));
    EXPECT_TRUE(Shown("LD Reward Coins"));
    EXPECT_FALSE(Shown("LD Reward Cash"));
    EXPECT_EQ(Digits("LD Reward Coins"), "10000");
    EXPECT_EQ(TextOf("LD Reward Status"), LDGetRewardPanel::kCreditingText);
    EXPECT_EQ(TodayCount(64), 1) << "counted at once, so the next draw sees the limit";
    EXPECT_EQ(GrantQueue::OpenCount(), 1);

    StepSeconds(0.5);  // the service answers
    EXPECT_EQ(TextOf("LD Reward Status"), LDGetRewardPanel::kPaidText);
    EXPECT_EQ(Credited(), (std::vector<int>{64}));
    EXPECT_TRUE(GrantQueue::OpenCount() == 0);
    Tap(scenes::kLuckyDrawRewardOkName);
    EXPECT_FALSE(Shown(scenes::kLuckyDrawRewardPanelName));

    // Cash shows as the table holds it; coins in whole numbers.
    LDGetRewardPanel::sInstance->ShowReward(61, 1, 0.39f);
    StepFrames(1);
    EXPECT_EQ(Digits("LD Reward Cash"), "0.39");
    LDGetRewardPanel::sInstance->ShowReward(70, 2, 250.7f);
    StepFrames(1);
    EXPECT_EQ(Digits("LD Reward Coins"), "250");
    StepSeconds(1);
    EXPECT_EQ(Credited(), (std::vector<int>{64, 61, 70})) << "launched one after the other";
}

TEST_F(LDGetRewardPanelTest, ARefusedCreditIsShownAndItsCountGivenBack) {
    hostapp::HostConfig config;
    config.bonanza.failMethods = {"launchEvent"};
    StartServices(config);
    LuckyDrawMenu& menu = Open(1);
    menu.ShowGetRewardPanel(79);
    StepSeconds(0.5);
    EXPECT_EQ(TextOf("LD Reward Status"), LDGetRewardPanel::kRefusedText);
    EXPECT_TRUE(Credited().empty());
    EXPECT_EQ(TodayCount(79), 0);
    EXPECT_TRUE(GrantQueue::OpenCount() == 0);
    EXPECT_FALSE(Shown("Message Text")) << "the panel itself said so";

    // A win whose panel was closed before its refusal came: the refusal is a message.
    menu.ShowGetRewardPanel(79);
    StepFrames(1);
    Tap(scenes::kLuckyDrawRewardOkName);
    ASSERT_FALSE(Shown(scenes::kLuckyDrawRewardPanelName));
    StepSeconds(0.5);
    EXPECT_TRUE(Shown("Message Text"));
    EXPECT_EQ(TextOf("Message Text"), GrantQueue::kNotPaidText);
}

TEST_F(LDGetRewardPanelTest, AWinWhoseAnswerARestartCutOffIsPaidExactlyOnce) {
    struct Case {
        const char* name;
        hostapp::HostConfig before;
    };
    hostapp::HostConfig slowAnswer;
    slowAnswer.bonanza.answerDelaySeconds = 30;  // credited, the answer never arrives
    hostapp::HostConfig neverReady;
    neverReady.bonanza.readyAfterSeconds = -1;  // never launched
    for (const Case& c :
         {Case{"credited before the restart", slowAnswer}, Case{"not launched before it", neverReady}}) {
        SCOPED_TRACE(c.name);
        StartServices(c.before);
        LuckyDrawMenu& menu = Open(0);
        menu.ShowGetRewardPanel(67);  // 5000 coins
        StepSeconds(1);
        EXPECT_EQ(TextOf("LD Reward Status"), LDGetRewardPanel::kCreditingText);
        ASSERT_EQ(GrantQueue::OpenCount(), 1);
        const int counted = TodayCount(67);

        Restart();
        StepSeconds(1);
        EXPECT_EQ(Credited(), (std::vector<int>{67}));
        EXPECT_EQ(host->cashOut().coin(), 5000);
        EXPECT_TRUE(GrantQueue::OpenCount() == 0);
        EXPECT_EQ(TodayCount(67), counted);
        // The next case starts from an empty account.
        host.reset();
        std::filesystem::remove_all(data.path() / "host");
        LDDataCtrl::ResetStatics();
    }
}

}  // namespace
