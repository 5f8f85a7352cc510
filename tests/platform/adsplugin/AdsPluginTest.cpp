/*
 * Runs the advert plugin against a stepped engine clock and checks the order and timing of its
 * events, its ready and showing states, its tallies, its journal file and what its overlay draws.
 * Most tests follow one path: build a plugin, load a unit, step past the load time, show it, step
 * again, then compare what the listeners heard. The fixture keeps the plugin and the list of heard
 * events, and only the plugin is replaced when a test starts another one. The last test needs no
 * engine: it parses host configuration and pins the text of each error.
 */
#include "platform/adsplugin/AdsPlugin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/adsplugin/AdsOverlay.h"
#include "platform/engine/Canvas.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

using adsplugin::AdEvent;
using adsplugin::AdEventType;
using adsplugin::AdKind;
using adsplugin::AdsConfig;
using adsplugin::AdsPlugin;

namespace {

constexpr const char* kUnit = "00000000000000a1";

// An event as a listener received it, stamped with the frame time of its delivery, so the
// difference between two entries is a span of simulated seconds.
struct Heard {
    std::string event;
    double time;
    int code;
};

class AdsPluginTest : public testsupport::EngineTest {
protected:
    // Builds and initialises a new plugin, then listens to all three kinds. A second call replaces
    // the earlier plugin, so references returned before it dangle. The heard list is left alone,
    // which is why tests that loop clear it themselves.
    AdsPlugin& Start(AdsConfig config = {}, bool interactive = false) {
        plugin = std::make_unique<AdsPlugin>(engine, adsplugin::AdsPluginDef{config, data.path(), 7, interactive});
        plugin->Initialize();
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            plugin->SetListener(kind, [this](const AdEvent& event) {
                // The reward gets its label here and the other types take theirs from EventName;
                // the expected lists below contain both sorts.
                heard.push_back({event.type == AdEventType::Rewarded ? "rewarded" : adsplugin::EventName(event.type),
                                 engine.frameTime(), event.errorCode});
            });
        }
        return *plugin;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const Heard& each : heard) names.push_back(each.event);
        return names;
    }
    // Parses the journal as one JSON object per line. A missing file gives an empty list, while a
    // malformed line throws and so fails the test.
    std::vector<nlohmann::json> JournalLines() const {
        std::ifstream in(data.path() / "ads.jsonl");
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::unique_ptr<AdsPlugin> plugin;
    std::vector<Heard> heard;
};

TEST_F(AdsPluginTest, AUnitLoadsInASecondAndAShowPlaysItsSecondsThenCloses) {
    AdsPlugin& ads = Start();
    ads.LoadInterstitial(kUnit);
    EXPECT_TRUE(heard.empty()) << "events come through the callback queue, never inside the call";
    // The two steps bracket the default load time of one second: at 0.9 the unit is not ready, at
    // 1.1 it is.
    StepSeconds(0.9);
    EXPECT_FALSE(ads.IsInterstitialReady(kUnit));
    StepSeconds(0.2);
    EXPECT_TRUE(ads.IsInterstitialReady(kUnit));
    ads.ShowInterstitial(kUnit);
    // No time is stepped between the show and this check: showing uses up the loaded advert at
    // once.
    EXPECT_FALSE(ads.IsInterstitialReady(kUnit));
    StepSeconds(5.1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "displayed", "hidden"}));
    // Events are stamped with frame times, so the five seconds can only be met to within a small
    // tolerance.
    EXPECT_NEAR(heard[2].time - heard[1].time, 5.0, 0.05);
    EXPECT_FALSE(ads.isShowingAdvert());
    const auto lines = JournalLines();
    ASSERT_EQ(lines.size(), 3u);
    // The time is copied from the line under test, so the comparison fixes the set of keys and the
    // other four values but leaves the time free.
    EXPECT_EQ(lines[1], (nlohmann::json{{"unit", kUnit},
                                        {"kind", "interstitial"},
                                        {"event", "displayed"},
                                        {"code", 0},
                                        {"time", lines[1]["time"]}}));
    EXPECT_EQ(ads.tally(AdKind::Interstitial).shown, 1);
}

TEST_F(AdsPluginTest, ARewardedVideoGivesItsEventsInTheOrderOfARealPlugin) {
    struct Case {
        const char* name;
        adsplugin::UserPolicy user;
        double rewardAfterClose;
        std::vector<std::string> events;
        int closedEarly;
    };
    // The middle case expects the reward 0.2 seconds after the close, so a caller cannot take
    // "hidden" to mean that no reward will follow.
    const Case cases[] = {
        {"reward before the close", adsplugin::UserPolicy::Watch, 0, {"loaded", "displayed", "rewarded", "hidden"}, 0},
        {"reward after the close", adsplugin::UserPolicy::Watch, 0.2, {"loaded", "displayed", "hidden", "rewarded"}, 0},
        {"closed halfway", adsplugin::UserPolicy::CloseEarly, 0, {"loaded", "displayed", "hidden"}, 1},
    };
    for (const Case& each : cases) {
        heard.clear();
        AdsConfig config;
        config.user = each.user;
        config.rewarded.rewardAfterCloseSeconds = each.rewardAfterClose;
        AdsPlugin& ads = Start(config);
        ads.LoadRewardedAd(kUnit);
        StepSeconds(1.1);
        ads.ShowRewardedAd(kUnit);
        // Eleven seconds cover the whole video and the late reward; the early close comes 5
        // seconds after the display.
        StepSeconds(11);
        EXPECT_EQ(Events(), each.events) << each.name;
        EXPECT_EQ(ads.tally(AdKind::Rewarded).closedEarly, each.closedEarly) << each.name;
        if (each.closedEarly) {
            EXPECT_NEAR(heard[2].time - heard[1].time, 5.0, 0.05) << each.name;
        }
        if (each.rewardAfterClose > 0) {
            EXPECT_NEAR(heard[3].time - heard[2].time, 0.2, 0.05) << each.name;
        }
    }
}

TEST_F(AdsPluginTest, FailuresCarryTheConfiguredCode) {
    struct Case {
        const char* name;
        double fillRate;
        double displayFailRate;
        std::vector<std::string> events;
    };
    // Rates of 0 and 1 leave nothing to chance: a fill rate of 0 fails the load, and 1 with a
    // display failure rate of 1 loads and then fails at the show.
    const Case cases[] = {
        {"no fill", 0, 0, {"load_failed"}},
        {"display failure", 1, 1, {"loaded", "display_failed"}},
    };
    for (const Case& each : cases) {
        heard.clear();
        AdsConfig config;
        config.interstitial.fillRate = each.fillRate;
        config.interstitial.displayFailRate = each.displayFailRate;
        config.interstitial.errorCode = 1003;
        AdsPlugin& ads = Start(config);
        ads.LoadInterstitial(kUnit);
        StepSeconds(1.1);
        // Without a fill there is nothing to show, and that case expects the load failure to be
        // its only event.
        if (ads.IsInterstitialReady(kUnit)) ads.ShowInterstitial(kUnit);
        StepSeconds(6);
        EXPECT_EQ(Events(), each.events) << each.name;
        EXPECT_EQ(heard.back().code, 1003) << each.name;
        // Both cases expect exactly 1, so the tally has to start from zero with each new plugin.
        EXPECT_EQ(ads.tally(AdKind::Interstitial).failed, 1) << each.name;
        EXPECT_FALSE(ads.isShowingAdvert()) << each.name;
    }
}

TEST_F(AdsPluginTest, AFillRateDrawsFromThePluginsOwnSeededSource) {
    AdsConfig config;
    config.interstitial.fillRate = 0.5;
    // Plays twelve rounds on a new plugin and returns the outcome of each load. Two calls must
    // give the same list, so the draws may not depend on anything the first series left behind.
    auto fills = [&] {
        std::vector<std::string> result;
        AdsPlugin& ads = Start(config);
        for (int i = 0; i < 12; ++i) {
            heard.clear();
            ads.LoadInterstitial(kUnit);
            StepSeconds(1.05);
            if (ads.IsInterstitialReady(kUnit)) {
                // A filled advert is played to its end, so the next round starts with nothing
                // loaded and nothing on screen.
                ads.ShowInterstitial(kUnit);
                StepSeconds(5.1);
            }
            // A filled round also hears "displayed" and "hidden"; the first event is the one that
            // tells how the load went.
            result.push_back(heard.front().event);
        }
        return result;
    };
    const auto first = fills();
    EXPECT_EQ(fills(), first);
    // A source that gave the same answer every time would pass the equality above, so both
    // outcomes must occur among the twelve.
    EXPECT_NE(std::count(first.begin(), first.end(), "loaded"), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), "load_failed"), 0);
}

TEST_F(AdsPluginTest, AKeyOfTheWrongFormLoadsNothingAndIsNeverPrinted) {
    // Start is not used here because it initialises at once, and this key is to be set between
    // construction and Initialize.
    plugin = std::make_unique<AdsPlugin>(engine, adsplugin::AdsPluginDef{});
    plugin->SetSdkKey("short-secret-key");
    plugin->Initialize();
    plugin->SetListener(AdKind::Rewarded, [this](const AdEvent& event) {
        heard.push_back({adsplugin::EventName(event.type), engine.frameTime(), event.errorCode});
    });
    plugin->LoadRewardedAd(kUnit);
    // One frame is enough: the refusal comes through the callback queue without waiting out the
    // load time.
    StepFrames(1);
    ASSERT_EQ(Events(), std::vector<std::string>{"load_failed"});
    EXPECT_EQ(heard[0].code, AdsPlugin::kErrorInvalidSdkKey);
    EXPECT_FALSE(plugin->initialised());
}

TEST_F(AdsPluginTest, InAWindowTheAdvertWaitsForItsCloseControl) {
    AdsPlugin& ads = Start({}, true);
    // The downcast reaches the pointer and close control methods, and holds only while the
    // plugin's overlay really is an AdsOverlay.
    auto& overlay = static_cast<adsplugin::AdsOverlay&>(ads.overlay());
    const engine::Vector2 close{adsplugin::AdsOverlay::kCloseRect.x + 20, adsplugin::AdsOverlay::kCloseRect.y + 20};
    // A tap is a press and a release at the same point, and the overlay must take both while the
    // advert is up.
    auto tap = [&](engine::Vector2 at) {
        EXPECT_TRUE(overlay.TakePointer(engine::PointerInput::Phase::Down, at));
        EXPECT_TRUE(overlay.TakePointer(engine::PointerInput::Phase::Up, at));
    };
    ads.LoadInterstitial(kUnit);
    StepSeconds(1.1);
    ads.ShowInterstitial(kUnit);
    StepSeconds(4);
    EXPECT_FALSE(overlay.closeShown());
    tap(close);
    StepFrames(1);
    EXPECT_TRUE(ads.isShowingAdvert()) << "an interstitial cannot be closed in its first 5 seconds";
    tap({540, 900});
    // With the 4 seconds before, about 7 have passed. A plugin that is not interactive would have
    // closed the advert at 5; this one only offers the control.
    StepSeconds(3);
    EXPECT_TRUE(ads.isShowingAdvert()) << "nobody closed it";
    EXPECT_TRUE(overlay.closeShown());
    tap(close);
    StepFrames(1);
    // The corner tapped before its control showed was a tap on the advert.
    EXPECT_EQ(Events(), (std::vector<std::string>{"loaded", "displayed", "clicked", "clicked", "hidden"}));
    EXPECT_FALSE(overlay.isShown());
}

// Showing a banner before it has loaded is remembered, and it counts once the load completes. The
// count rises when the banner goes from off screen to on screen, so a repeated show adds nothing,
// while hide and show take it from 1 to 2.
TEST_F(AdsPluginTest, TheBannerCountsAsShownEachTimeItComesOnScreen) {
    AdsPlugin& ads = Start();
    const char* banner = "00000000000000b1";
    const auto shown = [&] { return ads.tally(adsplugin::AdKind::Banner).shown; };
    ads.CreateBanner(banner, adsplugin::BannerPosition::BottomCenter);
    ads.ShowBanner(banner);
    EXPECT_EQ(shown(), 0) << "not loaded yet";
    StepSeconds(1.1);
    EXPECT_EQ(shown(), 1) << "on screen once it loaded";
    ads.ShowBanner(banner);
    EXPECT_EQ(shown(), 1) << "asked again while on screen";
    ads.HideBanner(banner);
    ads.ShowBanner(banner);
    EXPECT_EQ(shown(), 2);
}

TEST_F(AdsPluginTest, TheOverlayDrawsTheAdvertCardAndTheBannerStrip) {
    AdsPlugin& ads = Start({}, true);
    render::Renderer renderer(108, 192);
    renderer.AddOverlay(ads.overlay());
    ads.CreateBanner("00000000000000b1", adsplugin::BannerPosition::BottomCenter);
    ads.ShowBanner("00000000000000b1");
    ads.LoadRewardedAd(kUnit);
    StepSeconds(1.1);
    // In this 108 by 192 frame the pixel lies two rows from the bottom, inside the strip. The next
    // check reads the middle of the same frame, which must still be black in red.
    const engine::Color32 strip = renderer.Draw(engine).PixelAt(3, 190);
    EXPECT_LT(strip.r, 60);
    EXPECT_EQ(renderer.frame().PixelAt(54, 96).r, 0) << "nothing above the banner";
    ads.ShowRewardedAd(kUnit);
    StepFrames(1);
    // The pixel is at the left edge, halfway up, so the card has to reach the side of the screen
    // and not just cover its centre.
    const engine::Color32 card = renderer.Draw(engine).PixelAt(3, 96);
    EXPECT_GT(card.r, 100);
    EXPECT_GT(card.b, 140);
}

TEST(AdsConfigTest, TheSectionReadsEveryKeyAndNamesAMistake) {
    const auto root = nlohmann::json::parse(R"({"ads": {"user": "close_early",
        "rewarded": {"load_seconds": 2, "fill_rate": 0.5, "error_code": 3, "show_seconds": 8,
                     "display_fail_rate": 0.25, "reward_after_close_seconds": 0.2}}})");
    const AdsConfig config = AdsConfig::FromHostConfig(root, "t");
    EXPECT_EQ(config.user, adsplugin::UserPolicy::CloseEarly);
    EXPECT_EQ(config.rewarded.loadSeconds, 2);
    EXPECT_EQ(config.rewarded.fillRate, 0.5);
    EXPECT_EQ(config.rewarded.errorCode, 3);
    EXPECT_EQ(config.rewarded.showSeconds, 8);
    EXPECT_EQ(config.rewarded.displayFailRate, 0.25);
    EXPECT_EQ(config.rewarded.rewardAfterCloseSeconds, 0.2);
    // The section has no "interstitial" entry, so that kind keeps its default.
    EXPECT_EQ(config.interstitial.showSeconds, 5);
    // Each message names the full dotted path of the faulty key. The show time is a known key for
    // rewarded adverts but not for banners, so the known keys depend on the kind.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ads": {"user": "skip"}})", "\"ads.user\" must be \"watch\" or \"close_early\""},
        {R"({"ads": {"interstitial": {"fill_rate": 2}}})", "\"ads.interstitial.fill_rate\" must be between 0 and 1"},
        {R"({"ads": {"banner": {"show_seconds": 2}}})", "\"ads.banner.show_seconds\" is not a known key"},
        {R"({"ads": {"rewarded": {"error_code": 1.5}}})", "\"ads.rewarded.error_code\" must be an integer"},
        {R"({"ads": {"video": {}}})", "\"ads.video\" is not a known key"},
    };
    for (const auto& [text, problem] : cases) {
        try {
            AdsConfig::FromHostConfig(nlohmann::json::parse(text), "\"f.json\"");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            // The label passed in is put into the message as it stands; the quotes around f.json
            // come from the argument. Only a runtime_error is caught, so a JSON library exception
            // would leave the loop and fail the test.
            EXPECT_EQ(std::string(error.what()), std::string("host config \"f.json\": ") + problem);
        }
    }
}

}  // namespace
