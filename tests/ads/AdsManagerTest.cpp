/*
 * Tests the AdsManager wrapper over the simulated ad plug-in: which action ends a show, how failed
 * loads are retried, when the banner appears and what is journalled. StartAds builds the host and
 * plug-in with a test's settings, and SetUpWrapper then initialises the wrapper and registers its
 * units. The tests step simulated time and compare action counts, plug-in state and statistics
 * lines. Timing matters throughout: a load takes about a second, an interstitial five and a
 * rewarded video ten.
 */
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "platform/engine/GameObject.h"

using adsplugin::AdsConfig;

namespace {

class AdsManagerTest : public adstest::AdsFixture {
protected:
    // Counts of the actions run, and when.
    struct Outcome {
        int finished = 0;
        int failed = 0;
        // Stays negative until an action has run.
        double at = -1;
    };
    // The action keeps references to the counter and the outcome, so both must outlive any show
    // that may still call it.
    AdsManager::Action Count(int& into, Outcome& outcome) {
        return [this, &into, &outcome] {
            ++into;
            outcome.at = engine.frameTime();
        };
    }
};

TEST_F(AdsManagerTest, AdvertsEndInTheRightActionOnceWhateverThePluginDoes) {
    struct Case {
        const char* name;
        bool rewarded;
        AdsConfig config;
        int finished;
        int failed;
        double endsAfter;  // seconds after the show request
    };
    AdsConfig displayFails;
    displayFails.interstitial.displayFailRate = 1;
    AdsConfig rewardedDisplayFails;
    rewardedDisplayFails.rewarded.displayFailRate = 1;
    AdsConfig closedEarly;
    closedEarly.user = adsplugin::UserPolicy::CloseEarly;
    AdsConfig lateReward;
    lateReward.rewarded.rewardAfterCloseSeconds = 0.2;
    AdsConfig tooLateReward;
    tooLateReward.rewarded.rewardAfterCloseSeconds = 0.4;
    // The rewarded rows end 0.25 s after the video does: 10 s watched gives 10.25, closed at 5 s
    // gives 5.25. A reward arriving 0.2 s after the close falls within that wait and counts as
    // finished; one at 0.4 s comes too late and the show has already failed. Interstitials have no
    // such wait, and one that cannot be displayed still runs its finish action.
    const Case cases[] = {
        {"interstitial watched", false, {}, 1, 0, 5},
        {"interstitial fails to display", false, displayFails, 1, 0, 0},
        {"rewarded watched", true, {}, 1, 0, 10.25},
        {"rewarded closed halfway", true, closedEarly, 0, 1, 5.25},
        {"reward 0.2 s after the close", true, lateReward, 1, 0, 10.25},
        {"reward 0.4 s after the close", true, tooLateReward, 0, 1, 10.25},
        {"rewarded fails to display", true, rewardedDisplayFails, 0, 1, 0.25},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        StartAds(each.config);
        AdsManager& ads = SetUpWrapper();
        // The units must be loaded before the validity checks below.
        StepSeconds(1.1);
        Outcome outcome;
        const double asked = engine.frameTime();
        if (each.rewarded) {
            ASSERT_TRUE(ads.isRewardedVideoValid(AdsHelper::REWARDED_UNIT));
            ads.rewardedVideo(AdsHelper::REWARDED_UNIT, Count(outcome.finished, outcome),
                              Count(outcome.failed, outcome));
        } else {
            ASSERT_TRUE(ads.isInterstitialValid(AdsHelper::INTERSTITIAL_UNIT));
            ads.interstitialAds(AdsHelper::INTERSTITIAL_UNIT, Count(outcome.finished, outcome));
        }
        // Covers the longest show, 10.25 s, and leaves over a second for the unit to load again.
        StepSeconds(12);
        EXPECT_EQ(outcome.finished, each.finished);
        EXPECT_EQ(outcome.failed, each.failed);
        // The tolerance allows for actions that run on a frame boundary, slightly off the exact
        // time.
        EXPECT_NEAR(outcome.at - asked, each.endsAfter, 0.06);
        EXPECT_FALSE(ads.isAdvertOpen());
        // The unit was loaded again after its show.
        EXPECT_TRUE(each.rewarded ? ads.isRewardedVideoValid(AdsHelper::REWARDED_UNIT)
                                  : ads.isInterstitialValid(AdsHelper::INTERSTITIAL_UNIT));
        // The wrapper goes first, while the outcome its actions refer to and the plug-in it uses
        // still exist; the next case builds both anew.
        engine.Destroy(ads.gameObject());
        StepFrames(1);
        plugin.reset();
    }
}

TEST_F(AdsManagerTest, AShowOfAnUnloadedUnitIsIgnoredAndItsActionsAreNotKept) {
    AdsConfig config;
    config.rewarded.fillRate = 0;
    StartAds(config);
    AdsManager& ads = SetUpWrapper();
    StepSeconds(1.1);
    int finished = 0;
    // Nothing is loaded, so this show is refused. Had its action been stored anyway, the close of
    // the interstitial below would run it.
    ads.rewardedVideo(
        AdsHelper::REWARDED_UNIT, [&] { ++finished; }, nullptr);
    ads.interstitialAds(AdsHelper::INTERSTITIAL_UNIT, nullptr);
    // One second more than the interstitial needs to close.
    StepSeconds(6);
    EXPECT_EQ(finished, 0) << "the interstitial's close must not run the refused video's action";
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedEverySixSecondsOnePerFailure) {
    AdsConfig config;
    config.rewarded.fillRate = 0;
    StartAds(config);
    // SetUpWrapper is not used here because it would initialise the plug-in before the loads.
    AdsManager& ads = *AdsManager::instance();
    // Before the plug-in is initialised, both loads fail at once: two failures in a frame.
    ads.LoadRewardedAd(AdsHelper::REWARDED_UNIT);
    ads.LoadRewardedAd(AdsHelper::REWARDED_UNIT);
    ads.init(AdsHelper::SDK_KEY);
    StepFrames(1);
    // Entrance "4" is the one the rewarded unit is journalled under.
    EXPECT_EQ(Count105(AdsManager::kStatRequest, "4"), 2);
    EXPECT_EQ(Count105(AdsManager::kStatRequestResult, "4"), 2);
    StepSeconds(5.9);
    EXPECT_EQ(Count105(AdsManager::kStatRequest, "4"), 2);
    // Now 6.1 s after the failures: both retries are due, which raises the count from 2 to 4.
    StepSeconds(0.2);
    EXPECT_EQ(Count105(AdsManager::kStatRequest, "4"), 4) << "two retries";
    StepSeconds(1);  // the plug-in takes one load of a unit at a time; it finds no fill
    // Of the two retries only one load ran, failing at about 7 s. Its own retry falls at about 13
    // s, just before this step ends, and makes the fifth request.
    StepSeconds(6.1);
    EXPECT_EQ(Count105(AdsManager::kStatRequest, "4"), 5) << "and the retry of that failure";
}

TEST_F(AdsManagerTest, TheBannerShowsOnlyOnceLoadedAndAnEarlyRequestIsNotReplayed) {
    StartAds();
    AdsManager& ads = SetUpWrapper();
    // Asked before the banner has loaded. The request is dropped, so the banner stays hidden after
    // loading until it is asked for again.
    ads.setBannerVisiable(true);
    StepSeconds(1.1);
    EXPECT_EQ(ads.BannerLoadedCount, 1);
    EXPECT_FALSE(plugin->bannerShown());
    EXPECT_FALSE(ads.IsBannerVisiable());
    ads.setBannerVisiable(true);
    EXPECT_TRUE(plugin->bannerShown());
    ads.setBannerVisiable(false);
    EXPECT_FALSE(plugin->bannerShown());
}

TEST_F(AdsManagerTest, StatisticsCarryTheArgumentsInTheSdksOrder) {
    AdsConfig config;
    // An unfilled banner puts a failed result, "-1", among the successful ones.
    config.banner.fillRate = 0;
    StartAds(config);
    AdsManager& ads = SetUpWrapper();
    StepSeconds(1.1);
    ads.interstitialAds(AdsHelper::INTERSTITIAL_UNIT, nullptr);
    // Lets the interstitial close and ask for its reload, but is too short for the reload's
    // result, which is why the list below has none.
    StepSeconds(5.1);
    ads.rewardedVideo(AdsHelper::REWARDED_UNIT, nullptr, nullptr);
    StepFrames(1);
    const std::string& r = AdsHelper::REWARDED_UNIT;
    const std::string& i = AdsHelper::INTERSTITIAL_UNIT;
    const std::string& b = AdsHelper::BANNER_UNIT;
    // The last field is filled only on result lines: "1" for a loaded unit, "-1" for none. The
    // banner has a result line but no request line.
    EXPECT_EQ(Lines105(), (std::vector<std::vector<std::string>>{
                              {"ad_requst", r, "4", ""},
                              {"ad_requst", i, "2", ""},
                              {"ad_requst_re", b, "1", "-1"},  // results in the order of the loads
                              {"ad_requst_re", r, "4", "1"},
                              {"ad_requst_re", i, "2", "1"},
                              {"ad_requst", i, "2", ""},  // the reload comes before the show event
                              {"f000", i, "2", ""},
                              {"f000", r, "4", ""},
                          }));
    // Lines105 keeps only arguments 1, 2, 3 and 6, so one whole line is compared here to pin the
    // other three and their positions.
    const auto first = StatisticLines("upload105Statistics").front()["args"];
    EXPECT_EQ(first, (nlohmann::json{536, "ad_requst", r, "4", "", "50", ""}));
}

}  // namespace
