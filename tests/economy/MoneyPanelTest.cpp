// The money panels in the game scene, against the simulated cash-out SDK: what the
// counters show after the host answers, taps on them, the fly effects and the standing
// listener passing between the two scenes' panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameMain.h"
#include "core/GameManager.h"
#include "economy/DataMgr.h"
#include "economy/LDMoneyPanel.h"
#include "economy/MoneyPanel.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "foundation/NumberFormats.h"
#include "gameplay/SoundManager.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/GameScene.h"
#include "scenes/MoneyPanels.h"
#include "scenes/SceneCatalog.h"
#include "support/HostFixture.h"
#include "support/UiBuilders.h"

using foundation::NumberFormats;

namespace {

// Checks the amount and count formats directly, then runs the money panels in a game scene against
// a simulated cash-out host. LoadGame starts the host, initialises the SDK, builds the scene and
// steps time until the first answers are in. Tests then move the balance on the host's side, ask
// for an update, step again and read the counter's text, since an answer arrives only as time
// passes. The panels are reached through static instances, and the one made last receives the
// answers.
TEST(NumberFormatsTest, AmountsAndCountsUseAFixedFormat) {
    // The format changes with size: 999 has two decimals, 999.5 and 10000 have one, and 10001 is
    // divided by 1000 and marked k. So 12345 becomes 12.345 and reads 12.35k. 0.355f gives 0.35
    // because the nearest float lies just below 0.355, so it is no tie.
    const std::pair<float, std::string> amounts[] = {
        {0, "0.00"},
        {999, "999.00"},
        {999.5f, "999.5"},
        {12345, "12.35k"},
        {10000, "10000.0"},
        {1234.56f, "1234.6"},
        {0.355f, "0.35"},
        {10001, "10.00k"},
        // Ties round away from zero; a carry runs through the nines.
        {10125, "10.13k"},
        {0.125f, "0.13"},
        {1000.25f, "1000.3"},
        {1999.96875f, "2000.0"},
    };
    for (const auto& [gold, text] : amounts) EXPECT_EQ(MoneyPanel::GetMoneyStr(gold), text) << gold;
    EXPECT_EQ(LDMoneyPanel::GetMoneyStr(12345), "12.35k");
    // Counts are rounded to whole numbers before grouping, with ties away from zero: 2.5 reads 3.
    const std::pair<double, std::string> counts[] = {{1234567, "1,234,567"}, {0, "0"},          {999, "999"},
                                                     {1000, "1,000"},        {-1234, "-1,234"}, {2.5, "3"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(NumberFormats::N0(count), text) << count;
    EXPECT_EQ(NumberFormats::D2(7), "07");
    // The float is printed with the fewest digits that identify it; widened to double, 0.39f would
    // show a long tail such as 0.38999998.
    EXPECT_EQ(NumberFormats::Shortest(0.39f), "0.39");
    // A negative amount that rounds to zero loses its minus sign, while -0.125 below keeps it.
    EXPECT_EQ(NumberFormats::Fixed2(-0.001), "0.00");
    EXPECT_EQ(NumberFormats::Fixed2(-0.125), "-0.13");
    EXPECT_EQ(NumberFormats::Fixed1(-0.25), "-0.3");
}

class MoneyPanelTest : public hosttest::HostFixture {
protected:
    MoneyPanelTest() {
        // One frame lasts 0.05 s at this rate, which the timing in the effect tests relies on:
        // three frames are 0.15 s.
        engine.SetTargetFrameRate(20);
        GameMain::IsMoneyUser = true;  // the menu shows the money panel to money users only
    }
    // The flag is static and outlives the fixture, so it is put back for tests that run later in
    // the process.
    ~MoneyPanelTest() override { GameMain::IsMoneyUser = false; }

    // The game scene with a cash-out SDK that is ready at once and holds `config`'s account.
    MoneyPanel& LoadGame(hostapp::HostConfig config = {}, bool initSdk = true) {
        // Filled in only when the caller left it unset, so a test can still choose its own delay.
        if (!config.bonanza.readyAfterSeconds) config.bonanza.readyAfterSeconds = 0;
        StartHost(config);
        if (initSdk) {
            CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                                       GlobalConfig::BONANZA_SECRET, false, false,
                                                       GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);
        }
        // A fixed seed makes each run draw the same random numbers.
        engine::Random::InitState(1);
        // The level list is static, so only the first test in a process has to load it.
        if (DataMgr::s_LevelDataList.empty()) DataMgr::Init();
        PropCtrl::InitData();
        engine.RegisterScene(scenes::kGameScene, scenes::kGameSceneIndex, scenes::BuildGameScene);
        engine.RegisterScene(scenes::kLuckyDrawScene, scenes::kLuckyDrawSceneIndex, [](engine::Engine&) {});
        engine.LoadSceneNow(scenes::kGameScene);
        StepSeconds(1);  // the SDK's first updates answered
        return *MoneyPanel::s_Instance;
    }
    std::string Shown(const std::string& name) {
        engine::GameObject* object = engine.Find(name);
        return object ? object->GetComponent<engine::Text>()->text : "<none>";
    }
    void Tap(const std::string& name) { testsupport::TapWidget(engine, pointer, name); }

    // Bound to the base fixture's engine, which is constructed before this member.
    engine::PointerInput pointer{engine};
};

TEST_F(MoneyPanelTest, TheCountersShowTheAccountOnceTheHostAnswers) {
    hostapp::HostConfig config;
    config.bonanza.cash = 12345;
    config.bonanza.coin = 1234567;
    config.bonanza.currencyFlag = "€";
    LoadGame(config);
    EXPECT_EQ(Shown("Money Text"), "€12.35k");
    EXPECT_EQ(Shown("Coin Text"), "1,234,567");

    // A credit shows after the refresh that follows its answer.
    BonanzaSDK::Instance()->LaunchEvent(137, [](bool ok, const std::optional<RewardInCustomEvent>&) {
        if (ok) BonanzaSDK::Instance()->UpdateUserInfo(nullptr);
    });
    // This second has to cover two answers in turn: the launch, then the update its callback asks
    // for.
    StepSeconds(1);
    // Event 137 pays 100 coins: 1,234,567 + 100 = 1,234,667.
    EXPECT_EQ(Shown("Coin Text"), "1,234,667");
}

TEST_F(MoneyPanelTest, AFailedBalanceUpdateLeavesTheCounters) {
    hostapp::HostConfig config;
    config.bonanza.cash = 2.5;
    LoadGame(config);
    EXPECT_EQ(Shown("Money Text"), "$2.50");
    // The server's balance moves, but the next update fails: the counters keep what they had.
    host->cashOut().ChangeBalances(9.0, 50);
    hostapp::HostConfig failing = config;
    failing.bonanza.failMethods = {"UpdateUserInfo"};
    StartHost(failing);
    // The host was started anew with the failing configuration, so the SDK is initialised again
    // before it is asked for the balance.
    CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET, false, false, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET);
    BonanzaSDK::Instance()->UpdateUserInfo(nullptr);
    StepSeconds(1);
    EXPECT_EQ(Shown("Money Text"), "$2.50");
    // The account began without coins, so 0 is the value from the first answer; the 50 set on the
    // server must not show.
    EXPECT_EQ(Shown("Coin Text"), "0");
    // The SDK's own copy of the cash stays at 2.5 as well, not just the text on screen.
    EXPECT_FLOAT_EQ(BonanzaSDK::Instance()->GetCash(), 2.5f);
}

TEST_F(MoneyPanelTest, ACounterOpensTheDetailScreenOnlyWhileTheSDKIsReady) {
    LoadGame({}, false);                                             // never initialised: not ready
    if (engine.Find("Help Close Button")) Tap("Help Close Button");  // a money user's first help
    // A tap that opens nothing can be recognised by its log line, so logging is switched on around
    // this tap.
    Log::LOG_ENABLED = true;
    hosttest::ConsoleCapture console;
    Tap(scenes::kMoneyButtonName);
    Log::LOG_ENABLED = false;
    EXPECT_TRUE(host->cashOut().screensOpened().empty());
    EXPECT_NE(console.AllText().find("bonanza not open"), std::string::npos);

    // The scene is not rebuilt: the same panel must notice that the SDK has become ready.
    CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET, false, false, GlobalConfig::BONANZA_KEY,
                                               GlobalConfig::BONANZA_SECRET);
    StepSeconds(0.5);
    Tap(scenes::kCoinButtonName);
    Tap(scenes::kMoneyButtonName);
    // Both counters lead to the same screen, so two taps give two equal entries.
    EXPECT_EQ(host->cashOut().screensOpened(), (std::vector<std::string>{"openDetail", "openDetail"}));
    MoneyPanel::s_Instance->OnOpenBonanza2();
    EXPECT_EQ(host->cashOut().screensOpened().back(), "openGiftCard");
}

TEST_F(MoneyPanelTest, AFlyEffectCarriesAnIconToItsCounterWithItsSound) {
    MoneyPanel& panel = LoadGame();
    engine::AudioSource* source = SoundManager::Instance() ? SoundManager::Instance()->audioSource.get() : nullptr;
    ASSERT_NE(source, nullptr);
    // Sounds may have been played while the scene loaded, so the effect's sound is judged by
    // growth of the history.
    const size_t playedBefore = source->history().size();
    const engine::Vector3 start{540, 300, 0};
    panel.FlyEffect(start, MoneyPanel::kEffectCash, 0);
    StepFrames(1);
    engine::GameObject* icon = engine.Find("Fly Cash Icon");
    ASSERT_NE(icon, nullptr);
    const engine::Vector3 counter = engine.Find(scenes::kMoneyButtonName)->transform().position();
    const float startDistance = engine::Vector3::Distance(icon->transform().position(), counter);
    EXPECT_GT(startDistance, 400);
    // The icon must be caught in flight here: nearer than at the start, yet more than one unit
    // from the counter.
    StepSeconds(0.4);
    const float midway = engine::Vector3::Distance(icon->transform().position(), counter);
    EXPECT_LT(midway, startDistance);
    EXPECT_GT(midway, 1);
    StepSeconds(0.6);
    EXPECT_LT(engine::Vector3::Distance(icon->transform().position(), counter), 1);
    ASSERT_GT(source->history().size(), playedBefore);
    EXPECT_EQ(source->history().back().clipName, SoundManager::Instance()->coinFly->name());
    // About 2.15 s have passed since the effect began: 0.05 + 0.4 + 0.6 + 1.1.
    StepSeconds(1.1);
    EXPECT_EQ(engine.Find("Fly Cash Icon"), nullptr) << "gone 2 s after its sound";
    EXPECT_NE(engine.FindIncludingInactive("Fly Cash"), nullptr) << "the template stays";

    // Any other type leaves its clone in place.
    panel.FlyEffect(3, 0);
    // Longer than the cash icon needed to disappear, so a coin icon still present was not merely
    // awaiting removal.
    StepSeconds(3);
    EXPECT_NE(engine.Find("Fly Coin Icon"), nullptr);
}

TEST_F(MoneyPanelTest, TheLastPanelMadeIsTheStandingListener) {
    hostapp::HostConfig config;
    config.bonanza.cash = 1.25;
    LoadGame(config);
    engine::GameObject& canvas = testsupport::MakeCanvas(engine, "LD Canvas");
    canvas.GetComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    LDMoneyPanel& lucky = scenes::BuildLDMoneyPanel(canvas);
    StepFrames(1);
    // The test asks for no update here; the new panel shows the account's cash within a frame of
    // being built.
    EXPECT_EQ(Shown("LD Money Text"), "$1.25");

    host->cashOut().ChangeBalances(3.0, std::nullopt);
    BonanzaSDK::Instance()->UpdateUserInfo(nullptr);
    StepSeconds(1);
    EXPECT_EQ(Shown("LD Money Text"), "$3.00");
    EXPECT_EQ(Shown("Money Text"), "$1.25") << "the game panel no longer listens";

    // The lucky-draw scene goes; an answer after that reaches no destroyed panel.
    engine.Destroy(canvas);
    // The frame lets the destruction take effect before the next answer is requested.
    StepFrames(1);
    host->cashOut().ChangeBalances(4.0, std::nullopt);
    BonanzaSDK::Instance()->UpdateUserInfo(nullptr);
    StepSeconds(1);
    // The static instance reads as null once its panel is destroyed, so it does not dangle.
    EXPECT_EQ(LDMoneyPanel::sInstance.get(), nullptr);

    // Entering the game scene again gives the role back to its new panel.
    engine.LoadSceneNow(scenes::kGameScene);
    StepFrames(1);
    host->cashOut().ChangeBalances(5.0, std::nullopt);
    BonanzaSDK::Instance()->UpdateUserInfo(nullptr);
    StepSeconds(1);
    EXPECT_EQ(Shown("Money Text"), "$5.00");
    (void)lucky;
}

TEST_F(MoneyPanelTest, TheLuckyDrawEffectClosesInOnItsCounter) {
    LoadGame();
    engine::GameObject& canvas = testsupport::MakeCanvas(engine, "LD Canvas");
    canvas.GetComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    LDMoneyPanel& lucky = scenes::BuildLDMoneyPanel(canvas);
    StepFrames(1);
    hosttest::ConsoleCapture console;
    lucky.FlyEffect({540, 200, 0}, MoneyPanel::kEffectCoin, 0.25f);
    EXPECT_NE(console.AllText().find("!!!!FlyEffect"), std::string::npos);
    // The clone's name is the template's plus the engine's suffix, so the lookups below find the
    // moving copy and not the template.
    const std::string cloneName = std::string("LD Fly Effect") + engine::Engine::kCloneSuffix;
    // Four frames make 0.2 s, short of the 0.25 s delay, so the clone exists but has not left its
    // start height of 200.
    StepSeconds(0.2);
    ASSERT_NE(engine.Find(cloneName), nullptr);
    EXPECT_FLOAT_EQ(engine.Find(cloneName)->transform().position().y, 200) << "still waiting";
    // Three more frames bring the time to 0.35 s, about 0.1 s past the delay: enough to be closer
    // to the counter than the start point was.
    StepFrames(3);
    const engine::Vector3 target = engine.Find("LD Coin Button")->transform().position();
    EXPECT_LT(engine::Vector3::Distance(engine.Find(cloneName)->transform().position(), target),
              engine::Vector3::Distance({540, 200, 0}, target));
    StepSeconds(5);
    EXPECT_EQ(engine.Find(cloneName), nullptr);
}

}  // namespace
