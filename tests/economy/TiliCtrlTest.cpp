// Stamina through the real game scene: spending at the start of play, the hourly
// refill on the tamper-resistant clock, the countdowns and the stamina panel.
#include <string>

#include "economy/TiliCtrl.h"
#include "economy/TiliPanel.h"
#include "gameplay/GameplayFixture.h"
#include "platform/clock/TamperResistantClock.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "scenes/MenuPanels.h"

namespace {

// The fixed origin of all times in these tests; clock settings and expected refill times are
// offsets from it.
const engine::DateTime kStart = engine::DateTime::FromParts(2026, 3, 1, 9, 0, 0, engine::DateTimeKind::Local);

class TiliTest : public GameplayTest {
protected:
    // Set before a test loads the scene, so stamina is never measured against the real time.
    TiliTest() { engine::DeviceClock::Set(kStart); }
    // Hands the clock back to the system, or the fixed time would carry over into later tests.
    ~TiliTest() override { engine::DeviceClock::UseSystemClock(); }

    // Counts from kStart, not from the current setting, so At(10) after At(61) turns the clock
    // back by 51 minutes.
    void At(double minutes) { engine::DeviceClock::Set(kStart.AddSeconds(minutes * 60)); }
    // Writes the live value and the stored one together, so that the two agree whichever is read,
    // also when the scene is loaded afterwards.
    void SetTili(int value) {
        PropCtrl::s_CurTili = value;
        engine::Prefs::SetInt("player_cur_tili", value);
    }
    // The refill clock, in minutes after the start.
    double ClockMinutes() {
        return static_cast<double>(TiliCtrl::GetLastTime() - kStart.Ticks()) /
               static_cast<double>(TiliCtrl::kTicksPerMinute);
    }
    // Also finds inactive objects, so a hidden text can be read. The object must exist and carry a
    // Text, because both results are dereferenced.
    engine::Text& TextOf(const std::string& name) {
        return *engine.FindIncludingInactive(name)->GetComponent<engine::Text>();
    }
};

TEST_F(TiliTest, StartingPlayFromFullSpendsOneAndStartsTheRefillClock) {
    LoadGame();
    ASSERT_TRUE(PropCtrl::IsSuperVersion4());
    EXPECT_EQ(TextOf("Tili Text").text, "30/30");
    EXPECT_EQ(TextOf("Refresh Tili Text").text, "");
    DriveOn();
    EXPECT_TRUE(game().IsStartGame());
    EXPECT_EQ(PropCtrl::s_CurTili, 29);
    EXPECT_EQ(engine::Prefs::GetInt("player_cur_tili", 0), 29);
    EXPECT_EQ(TiliCtrl::GetLastTime(), kStart.Ticks());
    EXPECT_TRUE(engine.Find("Add Tili"));
    EXPECT_EQ(TextOf("Add Tili").text, "-1");
    StepSeconds(0.6);
    EXPECT_FALSE(engine.Find("Add Tili"));
}

struct RefillCase {
    int stamina;
    double minutes;
    // The stamina that TryAddTili reports as added, not the new total.
    int answer;
    double clockAfter;  // minutes after the start
};

TEST_F(TiliTest, TheRefillPaysOneHourAtMostAndCarriesTheMinutesOver) {
    // A refill is worth 10 but stops at the maximum of 30, so 25 gains only 5. In the 200-minute
    // case the clock moves to 180: the two further whole hours are used up without pay, and only
    // the 20 minutes count towards the next refill.
    const std::vector<RefillCase> cases = {
        {25, 59, 0, 0},     // not an hour yet
        {25, 61, 5, 61},    // up to the maximum: the clock moves to now
        {5, 61, 10, 60},    // below the maximum: the extra minute carries over
        {0, 200, 10, 180},  // 3 h 20 min: one hour paid, the 20 minutes kept
        {30, 200, 0, 0},    // full: nothing, the clock stays
    };
    LoadGame();
    for (const RefillCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamina) + " after " + std::to_string(c.minutes) + " min");
        engine::Prefs::SetString(TiliCtrl::kRefreshTimeKey, std::to_string(kStart.Ticks()));
        // The trusted clock keeps its largest reading, so without this a case with fewer minutes
        // than the one before it would still see the later time.
        engine::Prefs::DeleteKey(engine::TamperResistantClock::kMaxSeenKey);
        SetTili(c.stamina);
        At(c.minutes);
        EXPECT_EQ(TiliCtrl::TryAddTili(), c.answer);
        EXPECT_DOUBLE_EQ(ClockMinutes(), c.clockAfter);
    }
}

TEST_F(TiliTest, SettingTheClockBackGivesNothingAndForwardGivesOneHour) {
    LoadGame();
    DriveOn();  // 29, clock at 0
    SetTili(10);
    At(61);
    EXPECT_EQ(TiliCtrl::TryAddTili(), 10);
    At(10);  // back: the trusted clock stays at its largest reading
    EXPECT_EQ(TiliCtrl::TryAddTili(), 0);
    // The refill moved the refill clock to 60 and the trusted reading stays at 61, so one minute
    // of the hour has passed and 59 remain.
    EXPECT_EQ(TiliCtrl::GetRewardLeftTime(), 59 * 60);
    At(24 * 60);  // a day forward: still one refill per look
    EXPECT_EQ(TiliCtrl::TryAddTili(), 10);
    EXPECT_EQ(TiliCtrl::TryAddTili(), 0);
}

TEST_F(TiliTest, TheMenuCountsDownToTheNextRefillAndAddsItWhenDue) {
    engine::Prefs::SetString(TiliCtrl::kRefreshTimeKey, std::to_string(kStart.Ticks()));
    SetTili(20);
    // Stands 125 seconds short of the full hour, which the menu must show as 02:05.
    engine::DeviceClock::Set(kStart.AddSeconds(3600 - 125));
    LoadGame();
    EXPECT_EQ(TextOf("Tili Text").text, "20/30");
    EXPECT_EQ(TextOf("Refresh Tili Text").text, "02:05");
    EXPECT_EQ(engine.Find("Tili Bar")->GetComponent<engine::RectTransform>()->sizeDelta(),
              MainMenu::kTiliBarWithCountdown);
    engine::DeviceClock::Set(kStart.AddSeconds(3600 - 4));
    StepSeconds(0.3);
    EXPECT_EQ(TextOf("Refresh Tili Text").text, "00:04");
    engine::DeviceClock::Set(kStart.AddSeconds(3600));
    StepSeconds(1.5);  // the countdown reaches 0, waits 1 s, refreshes
    EXPECT_EQ(PropCtrl::s_CurTili, 30);
    EXPECT_EQ(TextOf("Tili Text").text, "30/30");
    EXPECT_EQ(TextOf("Refresh Tili Text").text, "");
    EXPECT_EQ(engine.Find("Tili Bar")->GetComponent<engine::RectTransform>()->sizeDelta(), MainMenu::kTiliBarFull);
}

TEST_F(TiliTest, WithoutStaminaThePanelCountsDownAndAVideoGivesTenUpToTheMaximum) {
    engine::Prefs::SetString(TiliCtrl::kRefreshTimeKey, std::to_string(kStart.Ticks()));
    SetTili(0);
    // Ten minutes into the hour leaves 3000 seconds, hence the 50:00 on the panel.
    engine::DeviceClock::Set(kStart.AddSeconds(600));
    LoadGame();
    DriveOn();
    EXPECT_FALSE(game().IsStartGame());
    ASSERT_TRUE(engine.Find(scenes::kTiliPanelName));
    // The panel gets one frame to fill in its countdown before the text is read.
    StepFrames(1);
    auto& panel = *game().tiliPanel;
    EXPECT_EQ(panel.refreshTiliText->text, "After 50:00 min");
    // Calls the reward handler directly, so no video has to be played.
    panel.OnClickWatchAdSuccess();
    EXPECT_EQ(PropCtrl::s_CurTili, 10);
    EXPECT_FALSE(engine.Find(scenes::kTiliPanelName));
    EXPECT_EQ(TextOf("Tili Text").text, "10/30");
    // Close enough to the maximum for the cap to show: 25 + 10 would be 35, but the result must be
    // 30.
    SetTili(25);
    game().ShowTiliPanel();
    panel.OnClickWatchAdSuccess();
    EXPECT_EQ(PropCtrl::s_CurTili, 30);
    DriveOn();
    EXPECT_TRUE(game().IsStartGame());
}

TEST_F(TiliTest, AnOlderInstallPlaysWithoutStamina) {
    engine::Prefs::SetInt("game_version", 1);
    SetTili(0);
    LoadGame();
    EXPECT_FALSE(engine.Find("Tili Bar"));
    DriveOn();
    EXPECT_TRUE(game().IsStartGame());
    // Play started without spending, so the count stays at 0 rather than dropping to -1.
    EXPECT_EQ(PropCtrl::s_CurTili, 0);
}

TEST_F(TiliTest, TheCountdownTextsKeepMinutesAndSecondsOfTheHour) {
    // Whole hours are dropped, so 3600 reads like 0, and 3725 (1 h 2 min 5 s) reads like 125. The
    // panel and the menu each have their own function, and the two must agree.
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
             {0, "00:00"}, {125, "02:05"}, {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"}}) {
        EXPECT_EQ(TiliPanel::GetLeftTimeStr(seconds), text);
        EXPECT_EQ(MainMenu::GetLeftTimeStr(seconds), text);
    }
}

}  // namespace
