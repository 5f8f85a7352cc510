/*
 * Plays the game-over panel through the real game scene: its countdown, the decline and revive
 * controls, and the revive video. Tests load a level, bring the panel up by failing a gate or by
 * calling GameOver, then sample it frame by frame. The advert plug-in and the AdCtrl state are
 * shared with the scene, so they are built around each load and torn down in a fixed order.
 */
#include "ui/GameOverPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdCtrl.h"
#include "ads/AdsManager.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/Prop.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "scenes/GameCanvas.h"

namespace {

// Half a frame at 60 frames a second, about 0.0083 s, so an event that comes one frame early or
// late fails the check.
constexpr double kHalfFrame = 0.5 / 60;

class GameOverPanelTest : public GameplayTest {
protected:
    GameOverPanelTest() { AdCtrl::Reset(); }
    ~GameOverPanelTest() override { DropAds(); }

    // Destroys the advert objects first and steps a frame before freeing the plug-in they were
    // created with, then clears the static AdCtrl state. Objects that are not there are skipped,
    // so it can run twice, as it does after the video test.
    void DropAds() {
        for (const char* name : {"adctrl", AdsManager::kObjectName}) {
            if (engine::GameObject* object = engine.Find(name)) engine.Destroy(*object);
        }
        StepFrames(1);
        plugin.reset();
        AdCtrl::Reset();
    }

    // The level, the ad plug-in and the pacing controller, as start-up makes them.
    void Load(int level = 1) {
        // Stored before LoadGame, so that the scene starts on this level.
        engine::Prefs::SetInt(GameManager::kLevelKey, level);
        plugin = std::make_unique<adsplugin::AdsPlugin>(engine, adsplugin::AdsPluginDef{});
        LoadGame();
        engine.CreateObject("adctrl").AddComponent<AdCtrl>();
    }
    // Empties the first part, so its gate fails, and drives to it.
    void FailFirstGate() {
        // Other parts keep their props; only those under the first part are destroyed.
        for (engine::GameObject* prop : engine.FindObjectsWithTag(Prop::kTag)) {
            if (prop->transform().IsChildOf(part(1).transform())) engine.Destroy(*prop);
        }
        StepFrames(1);
        DriveOn();
        ASSERT_TRUE(StepUntil([&] { return Shown(game().gameOverPanel->gameObject()); }, 40));
    }
    GameOverPanel& panel() { return *game().gameOverPanel; }
    static bool Shown(const engine::GameObject& object) { return object.activeInHierarchy(); }
    bool DeclineShown() { return Shown(*panel().thanksBtn); }
    bool ReviveShown() { return Shown(*panel().Continue); }

    // Digits and controls every frame for `seconds`: the distinct digits in order, and
    // when the decline control showed and the revive control went.
    struct Watched {
        std::vector<std::string> digits;
        // Stays at -1 if the event is not seen; otherwise seconds since Watch began.
        double declineAt = -1;
        double reviveGoneAt = -1;
    };
    Watched Watch(double seconds) {
        Watched seen;
        const double start = engine.frameTime();
        // Samples before stepping, so the state at time 0 is seen as well. A digit is added when
        // it differs from the last one, which turns a run of equal frames into one entry.
        while (engine.frameTime() - start < seconds) {
            const std::string& text = panel().leftTimeText->text;
            if (seen.digits.empty() || seen.digits.back() != text) seen.digits.push_back(text);
            if (seen.declineAt < 0 && DeclineShown()) seen.declineAt = engine.frameTime() - start;
            if (seen.reviveGoneAt < 0 && !ReviveShown()) seen.reviveGoneAt = engine.frameTime() - start;
            StepFrames(1);
        }
        return seen;
    }

    std::unique_ptr<adsplugin::AdsPlugin> plugin;
};

TEST_F(GameOverPanelTest, TheCountdownRunsFiveToZeroTheDeclineShowsAtTwoAndTheReviveGoesAtFive) {
    Load();
    FailFirstGate();
    EXPECT_TRUE(ReviveShown());
    EXPECT_FALSE(DeclineShown());
    EXPECT_TRUE(Shown(panel().leftTimeText->gameObject()));
    EXPECT_FALSE(Shown(*panel().moneyEffectObj));
    const Watched seen = Watch(8);
    EXPECT_EQ(seen.digits, (std::vector<std::string>{"4", "3", "2", "1", "0"})) << "5 shows only before the first tick";
    // A tick is three whole frames, so the times are exact: the decline at tick 40, the
    // revive gone after the wait of tick 100.
    EXPECT_NEAR(seen.declineAt, 2.00, kHalfFrame);
    // Three frames at 60 a second make a tick of 0.05 s. Tick 40 falls at 2.00 s and tick 100 at
    // 5.00 s, and the one further wait gives 5.05 s.
    EXPECT_NEAR(seen.reviveGoneAt, 5.05, kHalfFrame);
    EXPECT_FLOAT_EQ(panel().leftTimeProgressImage->fillAmount(), 1);
    EXPECT_TRUE(DeclineShown()) << "the panel stays with only the decline control";
}

TEST_F(GameOverPanelTest, ASecondGameOverStartsTheCountdownAgain) {
    Load();
    FailFirstGate();
    StepSeconds(3);
    ASSERT_TRUE(DeclineShown());
    // Called while the first countdown is still running at 3 s, past the point where the decline
    // control showed. The panel must hide that control again at once, without a frame in between.
    game().GameOver();
    EXPECT_FALSE(DeclineShown());
    EXPECT_TRUE(ReviveShown());
    const Watched seen = Watch(3.5);
    EXPECT_EQ(seen.digits.front(), "4");
    EXPECT_NEAR(seen.declineAt, 2.00, kHalfFrame);
    // After 3.5 of 5 seconds an evenly filling ring stands near 0.7. Had the first countdown
    // carried on, it would be 6.5 s in and the ring full.
    EXPECT_LT(panel().leftTimeProgressImage->fillAmount(), 0.8f);
}

TEST_F(GameOverPanelTest, AMoneyUserOnARewardLevelSeesTheMoneyEffectInsteadOfTheDigits) {
    GameMain::IsMoneyUser = true;
    // The search below asks about gold levels before any scene is loaded, so the level data has to
    // be there already.
    if (DataMgr::s_LevelDataList.empty()) DataMgr::Init();
    int level = 2;  // a gold level with three stages
    while (!DataMgr::IsGoldLevel(level) || level % GameManager::kSpecialLevelEvery == 0) ++level;
    Load(level);
    ASSERT_TRUE(GameManager::HasLevelReward(level)) << level;
    game().GameOver();
    EXPECT_FALSE(Shown(panel().leftTimeText->gameObject()));
    EXPECT_TRUE(Shown(*panel().moneyEffectObj));
    StepSeconds(1);
    EXPECT_GT(panel().leftTimeProgressImage->fillAmount(), 0.1f) << "the ring still runs";
}

TEST_F(GameOverPanelTest, TheReviveVideoFillsTheGateAndASceneLoadDuringItCancelsTheRevive) {
    for (const bool sceneLoad : {false, true}) {
        SCOPED_TRACE(sceneLoad ? "scene load during the video" : "watched");
        Load();
        FailFirstGate();
        StepSeconds(1.5);  // the units have loaded
        Tap(scenes::kContinueButtonName);
        ASSERT_TRUE(plugin->isShowingAdvert());
        // Counted before the extra load, so that the later check can tell that load from a second
        // one caused by the revive.
        const int loads = engine.sceneLoadCount();
        if (sceneLoad) engine.LoadScene(0);
        // Both rounds wait equally long, which gives a revive that should have been cancelled the
        // time to show itself.
        StepSeconds(11 + ScoreCounter::kCheckSeconds + 1);  // the video, then the gate's check again
        // The reward is earned in both rounds, so what cancels the revive is the scene load and
        // not an unwatched video. Load makes a new plug-in, hence 1 again in the second round.
        EXPECT_EQ(plugin->tally(adsplugin::AdKind::Rewarded).rewarded, 1);
        if (sceneLoad) {
            EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
            EXPECT_EQ(game().stagesCompleted, 0) << "the new scene's level is untouched";
            EXPECT_FALSE(Shown(panel().gameObject()));
        } else {
            EXPECT_FALSE(Shown(panel().gameObject()));
            EXPECT_EQ(game().stagesCompleted, 1) << "the gate counted as full";
            EXPECT_EQ(Statistics(GameManager::kStatRelive), std::vector<std::string>{"1"});
        }
        // The next round's Load creates its own plug-in and controller, so this round's must be
        // gone first.
        DropAds();
    }
}

}  // namespace
