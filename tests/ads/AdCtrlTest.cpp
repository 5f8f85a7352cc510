/*
 * Tests the pacing of advert breaks and the rewarded requests of AdCtrl against a simulated ad
 * plug-in and host app. Each test calls StartPacing, which builds host, plug-in and controller in
 * that order, then asks for adverts and steps the engine's time forward. The device clock follows
 * that same frame time, so cooldowns pass without real waiting. Results are read from the
 * plug-in's tallies, the controller's counters and the screens the host recorded.
 */
#include "ads/AdCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "core/GameMain.h"
#include "foundation/MessageCtrl.h"
#include "host/BonanzaSDK.h"
#include "host/CompanySDKInterfacesBonanza.h"
#include "host/GlobalConfig.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

using adsplugin::AdsConfig;

namespace {

class AdCtrlTest : public adstest::AdsFixture {
protected:
    // The controller's state and the money-user flag are static and would otherwise carry over
    // from the test before. Tying the device clock to frameTime makes StepSeconds move the
    // cooldown too.
    AdCtrlTest() {
        AdCtrl::Reset();
        GameMain::IsMoneyUser = false;
        engine::DeviceClock::StartAt(engine::DateTime::FromParts(2026, 1, 1, 12),
                                     [this] { return engine.frameTime(); });
    }
    // The clock is process-wide and its callback captures this fixture, so it must be replaced
    // before the fixture goes.
    ~AdCtrlTest() override { engine::DeviceClock::UseSystemClock(); }

    // The controller as start-up makes it, its wrapper set up, every unit loaded.
    AdCtrl& StartPacing(AdsConfig config = {}, hostapp::HostConfig host = {}) {
        // The host and the plug-in are given the same advert settings.
        host.ads = config;
        StartHost(host);
        plugin = std::make_unique<adsplugin::AdsPlugin>(engine, adsplugin::AdsPluginDef{config, {}, 1, false});
        engine::GameObject& object = engine.CreateObject("adctrl");
        AdCtrl& ads = object.AddComponent<AdCtrl>();
        // Loads need about a second; a break asked for sooner would find no advert ready.
        StepSeconds(1.1);
        return ads;
    }
    MessageCtrl& MakeToast() {
        engine::GameObject& popup = engine.CreateObject("Message");
        MessageCtrl& toast = popup.AddComponent<MessageCtrl>();
        engine::GameObject& part = engine.CreateObject("Message Part", &popup.transform());
        toast.mainPart = &part;
        toast.contentText = &engine.CreateObject("Message Text", &part.transform()).AddComponent<engine::Text>();
        // The part starts hidden, so finding it active later proves that the toast was opened.
        part.SetActive(false);
        StepFrames(1);
        return toast;
    }
    int InterstitialsShown() const { return plugin->tally(adsplugin::AdKind::Interstitial).shown; }
};

TEST_F(AdCtrlTest, BreaksAreGrantedOnceEveryThirtyFiveSecondsOfTheDeviceClock) {
    struct Case {
        double gap;
        bool second;
    };
    // The gaps lie on both sides of the 35 second cooldown. All are longer than the five seconds
    // an interstitial runs, so a refusal cannot come from an advert still on screen.
    for (const Case& each : {Case{20, false}, Case{34.5, false}, Case{40, true}}) {
        // Clears the cooldown left by the previous case, so that the first break is granted again.
        AdCtrl::Reset();
        AdCtrl& ads = StartPacing();
        const int before = InterstitialsShown();
        EXPECT_TRUE(ads.HandleAdInWinDialog(nullptr)) << "the first break of a process";
        StepSeconds(each.gap);
        EXPECT_EQ(ads.HandleAdInWinDialog(nullptr), each.second) << each.gap;
        StepFrames(2);
        EXPECT_EQ(InterstitialsShown() - before, each.second ? 2 : 1) << each.gap;
        EXPECT_EQ(ads.iHandAdCount, each.second ? 2 : 1);
        engine.Destroy(ads.gameObject());
        // Lets an interstitial that is still open run out before its plug-in is destroyed.
        StepSeconds(10);
        plugin.reset();
    }
}

TEST_F(AdCtrlTest, RefusedBreaksLeaveTheCooldownRunningAndThirtyFiveSecondsExactlyAreEnough) {
    AdCtrl& ads = StartPacing();
    // Seconds after the first break, and whether the break asked then is granted.
    const std::pair<int, bool> breaks[] = {{0, true},  {10, false}, {20, false}, {34, false},
                                           {35, true}, {36, false}, {69, false}, {70, true}};
    int at = 0;
    for (const auto& [second, granted] : breaks) {
        // The table holds absolute times, so only the difference is stepped, for example 14 s from
        // 20 to 34.
        StepSeconds(second - at);
        at = second;
        EXPECT_EQ(ads.HandleAdInWinDialog(nullptr), granted) << second << " s";
    }
    EXPECT_EQ(ads.iHandAdCount, 3);
    StepFrames(2);
    EXPECT_EQ(InterstitialsShown(), 3);
}

TEST_F(AdCtrlTest, ABreakWithNothingLoadedShowsNothingButStillRestartsTheCooldown) {
    AdsConfig config;
    // A fill rate of 0 makes every interstitial load come back empty.
    config.interstitial.fillRate = 0;
    AdCtrl& ads = StartPacing(config);
    int finished = 0;
    EXPECT_FALSE(ads.HandleAdInWinDialog([&] { ++finished; })) << "no advert started";
    EXPECT_EQ(ads.iHandAdCount, 1);
    // GetTimestamp counts in milliseconds and lastAdsShowTime in seconds. They can be compared
    // exactly because no frame has passed since the break.
    EXPECT_EQ(AdsControllerInGame::lastAdsShowTime, AdsControllerInGame::GetTimestamp() / 1000);
    StepSeconds(10);
    EXPECT_EQ(finished, 0);
}

TEST_F(AdCtrlTest, EveryThirdGrantedBreakOfAMoneyUserWithCashOpensTheSlotScreen) {
    struct Case {
        bool moneyUser;
        double cash;
        bool slot;
    };
    // The second and third cases each take away one of the two conditions, money user and cash,
    // and must then get a third interstitial instead of the slot screen.
    for (const Case& each : {Case{true, 2.5, true}, Case{false, 2.5, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(std::to_string(each.moneyUser) + " " + std::to_string(each.cash));
        AdCtrl::Reset();
        GameMain::IsMoneyUser = each.moneyUser;
        hostapp::HostConfig host;
        host.bonanza.readyAfterSeconds = 0;
        host.bonanza.cash = each.cash;
        AdCtrl& ads = StartPacing({}, host);
        CompanySDKInterfacesBonanza::Android::Init("457", "449", GlobalConfig::ID_105, 3, GlobalConfig::BONANZA_KEY,
                                                   GlobalConfig::BONANZA_SECRET, false, false,
                                                   GlobalConfig::BONANZA_KEY, GlobalConfig::BONANZA_SECRET);
        BonanzaSDK::Instance()->UpdateUserInfo(nullptr);
        StepSeconds(1);
        // The banner is turned on first so that the check at the end can tell whether it came
        // back.
        ads.ShowBannerAd(true);
        int finished = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(ads.HandleAdInWinDialog([&] { ++finished; }));
            // Forty seconds clear the cooldown, so all three breaks are granted, and leave time
            // for each to end.
            StepSeconds(40);
        }
        EXPECT_EQ(ads.iHandAdCount, 3);
        // The local host settings hide the fixture's member of the same name, hence this->host.
        const auto& screens = this->host->cashOut().screensOpened();
        EXPECT_EQ(screens, each.slot ? std::vector<std::string>{"showSlot 1"} : std::vector<std::string>{});
        // The slot screen takes the place of the third interstitial, leaving two.
        EXPECT_EQ(InterstitialsShown(), each.slot ? 2 : 3);
        EXPECT_EQ(ads.slotScreenCount, each.slot ? 1 : 0);
        EXPECT_EQ(finished, 3) << "every started break ends once";
        EXPECT_TRUE(plugin->bannerShown()) << "the slot screen's exit shows the banner again";
        engine.Destroy(ads.gameObject());
        StepFrames(1);
        plugin.reset();
        this->host.reset();
        std::filesystem::remove_all(data.path() / hostapp::HostApp::kFolderName);  // the next case's own account
    }
}

TEST_F(AdCtrlTest, ARewardedRequestWithoutAVideoShowsTheToastAndNothingElse) {
    AdsConfig config;
    config.rewarded.fillRate = 0;
    AdCtrl& ads = StartPacing(config);
    MessageCtrl& toast = MakeToast();
    int finished = 0;
    ads.ShowContinueAds([&] { ++finished; });
    // Longer than a whole rewarded video with its closing wait, about 10.25 s, so a late finish
    // action would be caught.
    StepSeconds(12);
    EXPECT_TRUE(toast.mainPart->activeSelf());
    EXPECT_EQ(toast.contentText->text, "Sorry.no videos.\nPlease try later.");
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(plugin->tally(adsplugin::AdKind::Rewarded).shown, 0);
}

// A requester that a scene load takes away.
class Requester : public engine::Component {};

TEST_F(AdCtrlTest, AFinishActionNeverRunsAfterItsRequesterWasUnloaded) {
    engine.RegisterScene("Game", 0, [](engine::Engine& e) { e.CreateObject("Level").AddComponent<Requester>(); });
    engine.RegisterScene("Other", 1, [](engine::Engine&) {});
    engine.LoadSceneNow("Game");
    // The controller is created after the scene is loaded and must survive the switch to "Other",
    // as it is used again below.
    AdCtrl& ads = StartPacing();
    Requester* requester = engine.FindObjectOfType<Requester>();
    int ran = 0;
    ads.ShowContinueAds([&] { ++ran; }, requester);
    StepSeconds(3);
    // The video has to be running when the scene changes; otherwise the test would not cover a
    // requester lost halfway.
    ASSERT_TRUE(plugin->isShowingAdvert());
    engine.LoadScene("Other");
    // With the 3 s before, 13 s have passed, enough for the video to reach its reward without its
    // requester.
    StepSeconds(10);
    EXPECT_EQ(plugin->tally(adsplugin::AdKind::Rewarded).rewarded, 1) << "the video ran to its reward";
    EXPECT_EQ(ran, 0);
    // The same request from a living requester pays.
    ads.ShowContinueAds([&] { ++ran; }, &ads);
    StepSeconds(11);
    EXPECT_EQ(ran, 1);
}

}  // namespace
