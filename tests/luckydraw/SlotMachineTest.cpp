// The slot machine page in the lucky-draw scene: the symbols each reward row stops on,
// the reels stopping in turn, the highlights and the pay-out, the video plays and the
// countdown once the day's plays are gone.
#include <gtest/gtest.h>

#include <set>

#include "economy/LDGetRewardPanel.h"
#include "economy/LDSoundCtrl.h"
#include "luckydraw/CLHJItem.h"
#include "luckydraw/Column.h"
#include "luckydraw/KeyDef.h"
#include "luckydraw/SlotMachine.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Image.h"
#include "platform/engine/Prefs.h"
#include "support/LuckyDrawFixture.h"

namespace {

using engine::Prefs;

// Plays the slot machine page by tapping its buttons and stepping time, then checks the reels,
// highlights, sound, credited rows and play counter. A test starts the services, opens the page,
// may force the next row through the stored preference, taps spin, steps past the reel stops and
// dismisses the reward panel before the next play. Plays that need a video also need the adverts
// enabled first.
class SlotMachineTest : public ldtest::LuckyDrawFixture {
protected:
    // The machine's instance belongs to the loaded scene, so it is read only after Open.
    SlotMachine& OpenSlot() {
        Open(0);
        return *SlotMachine::_instance;
    }
    // The row the next play pays, as if the draw had chosen it.
    void NextRow(int rewardID) {
        // The stored row must be written before the reset, which then takes it up as the row
        // already chosen and sets the result symbols from it.
        Prefs::SetInt(KeyDef::LHJ_LAST_REWARD_ID, rewardID);
        SlotMachine::_instance->ResetGame();
    }
    // The symbol each reel shows in its window.
    std::vector<int> Symbols(SlotMachine& machine) {
        std::vector<int> symbols;
        for (auto& column : machine.columns) {
            // A reel with no current item gives -1, which matches no symbol, since symbols run
            // from 0 to 4.
            symbols.push_back(column->currentItem.valid() ? column->SymbolOf(*column->currentItem) : -1);
        }
        return symbols;
    }
    std::vector<int> Lit(SlotMachine& machine) {
        std::vector<int> lit;
        for (size_t i = 0; i < machine.rewardItemEffect.size(); ++i) {
            if (machine.rewardItemEffect[i]->activeSelf()) lit.push_back(static_cast<int>(i));
        }
        return lit;
    }
    static std::string LastSound() {
        const auto& history = LDSoundCtrl::sInstance->audioSource->history();
        return history.empty() ? "" : history.back().clipName;
    }
    void Dismiss() {
        // The wait gives the service time to answer before the OK button is tapped.
        StepSeconds(0.5);
        Tap(scenes::kLuckyDrawRewardOkName);
    }
};

TEST_F(SlotMachineTest, EachRowStopsTheReelsOnItsPattern) {
    struct Case {
        std::vector<int> rows;
        const char* pattern;  // "three N", "pair", "different"
        // -1 where the pattern fixes no particular symbol.
        int symbol;
    };
    const std::vector<Case> cases = {
        {{61}, "three", 4}, {{62, 63}, "three", 3}, {{64, 65, 66}, "three", 2},           {{67}, "three", 1},
        {{68}, "three", 0}, {{69, 71}, "pair", -1}, {{70, 72, 101, 30}, "different", -1},
    };
    for (const Case& c : cases) {
        for (int row : c.rows) {
            // Pairs and mixed results can differ from call to call, so each row is drawn
            // repeatedly.
            for (int draw = 0; draw < 20; ++draw) {
                const std::vector<int> symbols = CLHJItem::GetRewardIconList(row);
                ASSERT_EQ(symbols.size(), 3u);
                const std::set<int> distinct(symbols.begin(), symbols.end());
                for (int s : symbols) EXPECT_TRUE(s >= 0 && s < 5) << row;
                if (std::string(c.pattern) == "three") {
                    EXPECT_EQ(symbols, std::vector<int>(3, c.symbol)) << row;
                } else {
                    // The number of distinct symbols tells the patterns apart: 2, 2, 4 has two and
                    // is a pair, while 0, 2, 4 has three.
                    EXPECT_EQ(distinct.size(), std::string(c.pattern) == "pair" ? 2u : 3u) << row;
                }
            }
        }
    }
}

TEST_F(SlotMachineTest, ASpinStopsTheReelsInTurnLightsTheMatchAndPaysTheRow) {
    StartServices();
    EnableAds();  // the third play starts with a video
    SlotMachine& machine = OpenSlot();
    struct Case {
        int row;
        std::vector<int> lit;  // empty: decided by where the pair fell
        const char* sound;
    };
    for (const Case& c : {Case{61, {0, 2, 4}, "LDJackpot"}, Case{69, {}, "LDWin"}, Case{70, {}, "LDWin"}}) {
        SCOPED_TRACE(c.row);
        NextRow(c.row);
        // A copy, taken before the spin, because the page chooses the next play's row once this
        // one is paid.
        const std::vector<int> result = machine.resultIconList;
        Tap(scenes::kSlotSpinButtonName);
        // A free play is spinning right after the tap and skips this loop; a play with a video
        // gets up to 120 frames to begin.
        for (int frame = 0; frame < 120 && !machine.IsSpin(); ++frame) StepFrames(1);  // the video
        EXPECT_TRUE(machine.IsSpin());
        EXPECT_TRUE(LuckyDrawMenu::sInstance->IsInSpining());
        // The reels stop after 1.6 s, 1.9 s and 2.2 s, left to right.
        std::vector<double> stops(3, 0);
        // Timing starts once the reels turn, so the length of a video does not count.
        const double start = engine.time();
        while (engine.time() - start < 2.4) {
            StepFrames(1);
            for (size_t i = 0; i < 3; ++i) {
                // Zero means not stopped yet, so only the first frame in which a reel is ready is
                // recorded.
                if (stops[i] == 0 && machine.columns[i]->isReady) stops[i] = engine.time() - start;
            }
        }
        EXPECT_NEAR(stops[0], 1.6, 0.05);
        EXPECT_NEAR(stops[1], 1.9, 0.05);
        EXPECT_NEAR(stops[2], 2.2, 0.05);
        EXPECT_EQ(Symbols(machine), result);
        EXPECT_EQ(LastSound(), c.sound);
        std::vector<int> lit = c.lit;
        // Reel i has highlight 2i for three alike and 2i + 1 for a pair. A pair on the first two
        // reels lights 1 and 3, on the outer two 1 and 5. Row 70 has three different symbols, so
        // the list stays empty.
        if (lit.empty() && result[0] == result[1]) lit = {1, 3};
        if (lit.empty() && result[1] == result[2]) lit = {3, 5};
        if (lit.empty() && result[0] == result[2]) lit = {1, 5};
        // About 2.8 s into the spin the highlights are on; the reward panel is checked at about
        // 3.5 s.
        StepSeconds(0.4);
        EXPECT_EQ(Lit(machine), lit);
        StepSeconds(0.7);
        EXPECT_TRUE(Shown(scenes::kLuckyDrawRewardPanelName));
        EXPECT_FALSE(machine.IsSpin());
        Dismiss();
        EXPECT_EQ(Credited().back(), c.row);
        // A cleared row is stored as -1, so zero or more means a new draw has taken place.
        EXPECT_GE(Prefs::GetInt(KeyDef::LHJ_LAST_REWARD_ID, -1), 0) << "the next play's row is chosen";
    }
    EXPECT_EQ(TextOf(scenes::kSlotUseCountName), "7/10");
    EXPECT_EQ(Statistics(SlotMachine::kStatPlay), 3);
}

TEST_F(SlotMachineTest, TheSymbolBeforeTheResultNeverEqualsIt) {
    StartServices();
    SlotMachine& machine = OpenSlot();
    for (int play = 0; play < 2; ++play) {
        // Rows 61 and 68, which stop all reels on symbol 4 and on symbol 0. Both plays are free,
        // so no adverts are needed.
        NextRow(61 + play * 7);
        Tap(scenes::kSlotSpinButtonName);
        // Just past the last reel's stop at 2.2 s.
        StepSeconds(2.3);
        for (auto& column : machine.columns) {
            // The strip position one item before the last, where the symbol ahead of the result
            // lies.
            const float before = column->offsetY * static_cast<float>(column->itemNum - 1);
            bool found = false;
            for (auto& item : column->imagePoolList) {
                if (item.valid() && std::abs(item->transform().localPosition().y - before) < 1) {
                    EXPECT_NE(column->SymbolOf(*item), column->resultIconIndex) << "reel " << column->id;
                    found = true;
                }
            }
            // Without this check, a reel with no item at that position would pass unnoticed.
            EXPECT_TRUE(found) << "reel " << column->id;
            EXPECT_LE(column->imagePoolList.size(), static_cast<size_t>(Column::kPoolSize));
        }
        StepSeconds(1.5);
        Dismiss();
    }
}

TEST_F(SlotMachineTest, VideoPlaysAndTheCountdownOnceThePlaysAreGone) {
    double laterSeconds = 0;
    // Adding laterSeconds lets the test jump the clock ahead without stepping hours of frames.
    engine::DeviceClock::StartAt(engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Local),
                                 [this, &laterSeconds] { return engine.frameTime() + laterSeconds; });
    StartServices();
    EnableAds();
    SlotMachine& machine = OpenSlot();
    std::vector<bool> neededVideo;
    for (int play = 0; play < 10; ++play) {
        const int rest = LuckyDrawCtrl::sInstance->GetLHJGameCount();
        neededVideo.push_back(Shown("Slot Video Text"));
        EXPECT_NE(Shown("Slot Video Text"), Shown("Slot Free Text"));
        Tap(scenes::kSlotSpinButtonName);
        StepSeconds(1.2);  // a video plays half a second
        // The count drops when the play starts, not when its reward is paid.
        ASSERT_EQ(LuckyDrawCtrl::sInstance->GetLHJGameCount(), rest - 1) << "play " << play;
        StepSeconds(2.5);
        Dismiss();
        StepSeconds(0.5);  // the next video loads
    }
    // A video is due with 8, 5 or 2 plays left. Counting down from 10, those are the third, sixth
    // and ninth plays.
    EXPECT_EQ(neededVideo, (std::vector<bool>{false, false, true, false, false, true, false, false, true, false}));
    EXPECT_EQ(Statistics(SlotMachine::kStatPlay), 10);
    EXPECT_EQ(Statistics(SlotMachine::kStatVideo), 3);
    // No plays left: the grey button covers the start with the time to the next day.
    EXPECT_TRUE(Shown(scenes::kSlotGreyButtonName));
    EXPECT_FALSE(Shown(scenes::kSlotUseCountName));
    StepSeconds(0.3);
    EXPECT_EQ(TextOf(scenes::kSlotNextTimeName), LDDataCtrl::GetLeftTimeStr());
    EXPECT_EQ(LDDataCtrl::GetLeftTimeStr().size(), 8u);
    Tap(scenes::kSlotSpinButtonName);
    StepSeconds(3);
    EXPECT_FALSE(machine.IsSpin()) << "the grey button takes the tap";
    // The next lucky-draw day, as the minute's day check finds it: the countdown ends and
    // the plays are back.
    laterSeconds = 22 * 3600;
    LDDataCtrl::CheckRefreshDay();
    StepSeconds(0.3);
    EXPECT_FALSE(Shown(scenes::kSlotGreyButtonName));
    EXPECT_EQ(TextOf(scenes::kSlotUseCountName), "10/10");
    engine::DeviceClock::UseSystemClock();
}

TEST_F(SlotMachineTest, TheHelpOpensAndClosesAndAFrameShowsTheReelsMidSpin) {
    StartServices();
    SlotMachine& machine = OpenSlot();
    Tap(scenes::kSlotHelpButtonName);
    EXPECT_TRUE(machine.descriptionObject->activeInHierarchy());
    Tap(scenes::kSlotHelpCloseName);
    EXPECT_FALSE(machine.descriptionObject->activeInHierarchy());
    Tap(scenes::kSlotSpinButtonName);
    // The first reel stops at 1.6 s, so all three are still turning in this frame.
    StepSeconds(1.0);
    const render::FrameBuffer& frame = SaveFrame("luckydraw-slot");
    // Inside each reel's window the strip shows symbols: many colours, not the plain window.
    for (auto& column : machine.columns) {
        const engine::Rect window =
            column->transform().parent()->gameObject().GetComponent<engine::RectTransform>()->worldRect();
        std::set<uint32_t> colours;
        const float scale = frame.width() / 1080.0f;
        for (float y = window.yMin(); y < window.yMax(); y += 6) {
            for (float x = window.xMin(); x < window.xMax(); x += 6) {
                // Layout points are 1080 by 1920 with y going up, while frame rows count down from
                // the top, so y is flipped before scaling.
                const auto c = frame.PixelAt(static_cast<int>(x * scale), static_cast<int>((1920 - y) * scale));
                // Keeps the top four bits of each channel, so near shades count as one: 0xF3,
                // 0x84, 0x1F becomes 0xF81.
                colours.insert((uint32_t{c.r} >> 4 << 8) | (uint32_t{c.g} >> 4 << 4) | (c.b >> 4));
            }
        }
        EXPECT_GT(colours.size(), 4u) << "reel " << column->id;
    }
}

}  // namespace
