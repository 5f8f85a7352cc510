/*
 * Runs the game's start-up against a simulated host and checks what it tells the SDKs, what it
 * stores and when it acts. Start brings up the host with a configuration and loads the scene whose
 * builder adds the bootstrap; the tests then move game time on and read the host's statistic lines
 * and counters, the store and the menu's update count. The configuration and stored values must be
 * in place before Start, and a menu must be added after it. The GameMain instance is shared static
 * state, so tests that imitate a second start clear it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdCtrl.h"
#include "core/GameMain.h"
#include "core/GameManager.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/KeyValueStore.h"
#include "scenes/Bootstrap.h"
#include "support/HostFixture.h"
#include "ui/MainMenu.h"

namespace {

// Counts how often the menu is re-laid.
class CountingMainMenu : public MainMenu {
public:
    int updates = 0;
    // Replaces the real layout work, so the menu needs no widgets and a call leaves nothing but
    // the count.
    void UpdateUser() override { ++updates; }
};

class GameMainTest : public hosttest::HostFixture {
protected:
    GameMainTest() {
        // At 20 frames a second one frame lasts 0.05 s, so times such as 9.9 and 49.9 lie two
        // frames before the moment under test.
        engine.SetTargetFrameRate(20);
        // The builder runs at each load of the scene, so a reload adds a further bootstrap, which
        // the restart test depends on.
        engine.RegisterScene("Game", 0, [](engine::Engine& game) { scenes::AddBootstrap(game); });
    }

    // A game start with the host answering as configured.
    void Start(hostapp::HostConfig config = {}) {
        // The host has to answer before the scene loads, because the start-up calls its SDKs.
        StartHost(std::move(config));
        engine.LoadSceneNow("Game");
    }

    // A main menu the start-up can reach through the level flow (after the scene load,
    // which would remove it).
    CountingMainMenu& AddMenu() {
        auto& manager = engine.CreateObject("GameManager").AddComponent<GameManager>();
        engine::GameObject& panel = engine.CreateObject("MenuPanel");
        auto& menu = panel.AddComponent<CountingMainMenu>();
        manager.menuPanel = &panel;
        // The start-up finds the menu through this instance and its menuPanel, so both are set by
        // hand here.
        GameManager::instance = &manager;
        return menu;
    }

    // Gives the second argument of each logged call, such as "hauler_enter" in [2154,
    // "hauler_enter", "", "", ""]. It suits methods whose second argument is text; another type
    // would throw.
    std::vector<std::string> Operations(const std::string& method) const {
        std::vector<std::string> codes;
        for (const auto& line : StatisticLines(method)) codes.push_back(line["args"][1].get<std::string>());
        return codes;
    }

    static hostapp::HostConfig UserType(int type) {
        hostapp::HostConfig config;
        config.buy.userType = type;
        return config;
    }
};

TEST_F(GameMainTest, StartUpInitialisesTheSDKsInOrderAndOnce) {
    Start();
    std::vector<std::string> order;
    for (const auto& line : StatisticLines()) order.push_back(line["method"].get<std::string>());
    // The statistics SDK's own first upload, then buy SDK, cash-out SDK, start statistic.
    EXPECT_EQ(order, (std::vector<std::string>{"upload19Statistics", "init", "init", "upload103Statistics"}));
    EXPECT_EQ(StatisticLines("upload103Statistics")[0]["args"],
              nlohmann::json::parse(R"([2154, "hauler_enter", "", "", ""])"));
    ASSERT_NE(engine.Find("adctrl"), nullptr);
    EXPECT_NE(engine.Find("CrossPromotionSdk"), nullptr);
    EXPECT_TRUE(GameMain::s_Instance.valid());
    EXPECT_EQ(LuckyDrawCtrl::s_InitCount, 2)
        << "the lucky-draw games hear of the start-up's day check and the daily loop's first";

    // A restart reloads the first scene: its bootstrap copy removes itself.
    engine.LoadScene(0);
    // The long wait gives a second copy's delayed work time to show up as extra lines, not just
    // what it would do on loading.
    StepSeconds(130);
    EXPECT_EQ(Operations("upload103Statistics"), (std::vector<std::string>{"hauler_enter"}));
    // Still the two from the first start, one for the buy SDK and one for the cash-out SDK.
    EXPECT_EQ(StatisticLines("init").size(), 2u);
    EXPECT_EQ(engine.FindObjectsOfType<GameMain>().size(), 1u);
    EXPECT_EQ(engine.Find("GameMain"), &GameMain::s_Instance->gameObject());
    EXPECT_TRUE(AdCtrl::instance.valid()) << "the ad pacing made at start-up lives on";
}

TEST_F(GameMainTest, APlayerFromAPaidChannelIsAMoneyUserAtOnce) {
    Start(UserType(3));
    EXPECT_TRUE(GameMain::IsMoneyModel());
    // Taken after the start, so the reads made during start-up do not count.
    const int reads = host->buyChannel().userTypeReads();
    StepSeconds(60);
    EXPECT_LE(host->buyChannel().userTypeReads() - reads, 1);  // the A/B fetch's; no re-check loop
}

TEST_F(GameMainTest, TheChannelReCheckPicksUpALateAttributionOnce) {
    hostapp::HostConfig config = UserType(8);
    // The host answers 8 at first, which is no money user, and 3 from the tenth second on.
    config.buy.userTypeChanges.push_back({10, 3});
    Start(config);
    CountingMainMenu& menu = AddMenu();
    EXPECT_FALSE(GameMain::IsMoneyModel());
    StepSeconds(9.9);
    EXPECT_FALSE(GameMain::IsMoneyModel());
    // Brings the time to 10.5 s, past the change at 10 s and the next half-second check.
    StepSeconds(0.6);
    EXPECT_TRUE(GameMain::IsMoneyModel());
    EXPECT_EQ(menu.updates, 2);  // once when the menu started, once for the change
    const int reads = host->buyChannel().userTypeReads();
    StepSeconds(60);
    // Once the change is found the checks end: another minute adds no read and no new menu layout.
    EXPECT_EQ(host->buyChannel().userTypeReads(), reads);
    EXPECT_EQ(menu.updates, 2);
}

TEST_F(GameMainTest, AnOrdinaryPlayerIsCheckedOneHundredAndOneTimes) {
    Start(UserType(-1));
    const int readsAtStart = host->buyChannel().userTypeReads();
    // The counts fit one read each half second: 49.9 s stops just before the last one, due at 50
    // s, and the further 30 s show that none follows.
    StepSeconds(49.9);
    EXPECT_EQ(host->buyChannel().userTypeReads() - readsAtStart, 100);
    StepSeconds(30);
    EXPECT_EQ(host->buyChannel().userTypeReads() - readsAtStart, 101);
    EXPECT_FALSE(GameMain::IsMoneyModel());
}

TEST_F(GameMainTest, TheABPlanIsFetchedOnlyForNewInstallsAndDecidedOnce) {
    struct Case {
        const char* name;
        int gameVersion;  // 0: a first start, which stores the build's version
        // 0 means undecided, 1 plan A and 2 plan B, as in the expected plan below.
        int storedPlan;
        bool fetchSucceeds;
        const char* value;
        bool fetched;
        int plan;
    };
    // The value is compared with its case: "001b" gives plan B, while "001B" falls to plan A like
    // other values. A failed fetch gives plan A even though the configured value is "001b".
    const Case cases[] = {
        {"plan B", 0, 0, true, "001b", true, 2},          {"plan A value", 0, 0, true, "001a", true, 1},
        {"any other value", 0, 0, true, "001B", true, 1}, {"failed fetch fixes plan A", 0, 0, false, "001b", true, 1},
        {"old install", 1, 0, true, "001b", false, 0},    {"decided plan", 6, 1, true, "001b", false, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case has its own store file, so a plan decided in one cannot leak into the next.
        engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / (std::string(each.name) + ".db")));
        // With the old instance still set, the new bootstrap would take itself for a copy and
        // remove itself.
        GameMain::s_Instance = nullptr;
        if (each.gameVersion) {
            engine.store().SetInt("game_version", each.gameVersion);
            engine.store().SetInt("login_days", 1);
        }
        if (each.storedPlan) engine.store().SetInt("ABplan", each.storedPlan);
        hostapp::HostConfig config;
        config.abtest.success = each.fetchSucceeds;
        config.abtest.values["difficulty_number"] = each.value;
        Start(config);
        StepSeconds(10);
        EXPECT_EQ(host->abTest().fetches().size(), each.fetched ? 1u : 0u);
        EXPECT_EQ(engine.store().GetInt("ABplan", 0), each.plan);
        EXPECT_EQ(GameMain::IsABBPlan(), each.plan == 2);
        // A late answer after the plan is decided changes nothing.
        GameMain::s_Instance->OnFetchFinishAction(true);
        // The old install is the one case still undecided here, so the late answer moves it from 0
        // to 1; the others keep their plan.
        EXPECT_EQ(engine.store().GetInt("ABplan", 0), each.plan == 0 ? 1 : each.plan);
    }
}

TEST_F(GameMainTest, SwitchingToPlanBReLaysTheMenu) {
    Start();
    CountingMainMenu& menu = AddMenu();
    GameMain::s_Instance->SwitchBPlan();
    EXPECT_TRUE(GameMain::IsABBPlan());
    // No frame has run since the menu was added, so the layout it does when it starts is not in
    // this count; the one update comes from the switch.
    EXPECT_EQ(menu.updates, 1);
}

TEST_F(GameMainTest, EntriesThroughTheRecommendDialogAreCounted) {
    hostapp::HostConfig config;
    config.recommend.enterAtSeconds = {0};
    // Stored before the start as two earlier entries, so this one is reported as "3" and stored as
    // 3.
    engine.store().SetInt("game_recommand", 2);
    Start(config);
    StepSeconds(1);
    EXPECT_EQ(Operations("upload103Statistics"), (std::vector<std::string>{"hauler_enter", "fishing_push"}));
    EXPECT_EQ(StatisticLines("upload103Statistics")[1]["args"][2], "3");
    EXPECT_EQ(engine.store().GetInt("game_recommand", 0), 3);
}

TEST_F(GameMainTest, TheSecondDayIsReportedToTheBuySDK) {
    engine::DeviceClock::Set(engine::DateTime::FromParts(2026, 3, 10, 9, 0, 0));
    Start();
    EXPECT_TRUE(StatisticLines("afStaitistic").empty());
    GameMain::s_Instance = nullptr;
    engine::DeviceClock::Set(engine::DateTime::FromParts(2026, 3, 11, 9, 0, 0));
    // Loading the scene directly, not through Start, keeps the same host and its log, so the
    // single event below covers both days.
    engine.LoadSceneNow("Game");  // as a new process would over the same store
    const auto events = StatisticLines("afStaitistic");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["args"], nlohmann::json::parse(R"(["", "", "next_day"])"));
}

TEST_F(GameMainTest, CashOutScreensOpenOnlyWhenTheSDKIsReady) {
    // Logging is on because the test reads the refusal from the captured console.
    Log::LOG_ENABLED = true;
    hosttest::ConsoleCapture console;
    hostapp::HostConfig config;
    config.bonanza.readyAfterSeconds = 1;
    Start(config);
    GameMain::s_Instance->OnShowBonanza();
    EXPECT_NE(console.AllText().find("bonanza not open"), std::string::npos);
    EXPECT_TRUE(host->cashOut().screensOpened().empty());
    StepSeconds(2);
    GameMain::s_Instance->OnShowBonanza();
    GameMain::s_Instance->OnShowBonanza2();
    // Exactly two screens: the call refused before the SDK was ready is dropped, not kept and
    // opened later.
    EXPECT_EQ(host->cashOut().screensOpened(), (std::vector<std::string>{"openCashOut", "openDetail"}));
}

}  // namespace
