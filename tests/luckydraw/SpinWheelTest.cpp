// The prize wheel page in the lucky-draw scene: the deal of twenty sectors, the sector a
// row's spin aims at, the spin's turn and length, the win effects and the pay-out.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "economy/LDSoundCtrl.h"
#include "foundation/NumberFormats.h"
#include "luckydraw/CZZPItem.h"
#include "luckydraw/KeyDef.h"
#include "luckydraw/SpinWheel.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Prefs.h"
#include "support/LuckyDrawFixture.h"

namespace {

using engine::Prefs;

// Opens the wheel page, fixes the row to be paid and spins with a tap, then checks the sector
// aimed at, the length of the turn, the win effect and the credited row. NextRow needs the page
// open and must come before the tap. The end of a spin is recognised by its sound in the audio
// history, and the picture tests compare digests of drawn frames.
class SpinWheelTest : public ldtest::LuckyDrawFixture {
protected:
    SpinWheel& OpenWheel() {
        Open(1);
        return *LuckyDrawMenu::sInstance->zzpGamePanel;
    }
    void NextRow(SpinWheel& wheel, int rewardID) {
        // Stored first, because ResetGame picks the sector to aim at from this row.
        Prefs::SetInt(KeyDef::ZZP_LAST_REWARD_ID, rewardID);
        wheel.ResetGame();
    }
    // Game time from now until the wheel's stop sound.
    double SecondsToStop() {
        const double start = engine.time();
        auto& history = LDSoundCtrl::sInstance->audioSource->history();
        const size_t before = history.size();
        for (int frame = 0; frame < 60 * 8; ++frame) {
            StepFrames(1);
            for (size_t i = before; i < history.size(); ++i) {
                if (history[i].clipName == "LDSpinStop") return engine.time() - start;
            }
        }
        return -1;
    }
};

TEST_F(SpinWheelTest, TwentySectorsShowEveryTierAndASpinAimsAtTheRowsTier) {
    StartServices();
    SpinWheel& wheel = OpenWheel();
    ASSERT_EQ(wheel.rewardItemList.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const engine::Transform& sector = wheel.rewardItemList[static_cast<size_t>(i)]->transform();
        // Sector 0 lies at the bottom and each next one is 18 degrees further round, first to the
        // right: sector 5 is at 90 degrees, so x is 676 and y is 0.
        const float a = 18.0f * static_cast<float>(i) * 3.14159265f / 180;
        EXPECT_NEAR(sector.localPosition().x, 676 * std::sin(a), 0.01) << i;
        EXPECT_NEAR(sector.localPosition().y, -676 * std::cos(a), 0.01) << i;
        const auto& tier = CZZPItem::ZZPItemList[static_cast<size_t>(wheel.faceRewardList[static_cast<size_t>(i)])];
        EXPECT_EQ(wheel.rewardItemList[static_cast<size_t>(i)]->GetComponentInChildren<engine::Text>()->text,
                  foundation::NumberFormats::Shortest(tier.value));
    }
    for (int deal = 0; deal < 20; ++deal) {
        std::map<int, int> perTier;
        for (int face : CZZPItem::GetRandomList()) ++perTier[face];
        // The deal is random, so it is repeated. Eight tiers at least twice each take up 16
        // places; how the others are filled is left open.
        EXPECT_EQ(perTier.size(), 8u);
        for (const auto& [face, count] : perTier) EXPECT_GE(count, 2) << face;
    }
    struct Case {
        int row, face;
    };
    for (const Case c : {Case{73, 0}, Case{75, 1}, Case{78, 2}, Case{84, 6}, Case{101, 7}, Case{30, 7}}) {
        NextRow(wheel, c.row);
        EXPECT_EQ(CZZPItem::GetRewardFaceID(c.row), c.face);
        // A tier sits on several sectors, so the check is on the tier shown at the chosen index,
        // not on the index itself. Rows 101 and 30 share tier 7.
        EXPECT_EQ(wheel.faceRewardList[static_cast<size_t>(wheel.resultIndex)], c.face) << c.row;
    }
}

TEST_F(SpinWheelTest, ASpinTurnsOntoItsSectorInFourOrFiveSecondsAndShowsItsWin) {
    StartServices();
    EnableAds();  // the third spin starts with a video
    SpinWheel& wheel = OpenWheel();
    struct Case {
        int row;
        const char* effect;
        double effectSeconds;
    };
    for (const Case c : {Case{74, scenes::kWheelBigWinName, 3}, Case{75, scenes::kWheelSmallWinName, 1},
                         Case{80, scenes::kWheelSmallWinName, 1}, Case{73, scenes::kWheelBigWinName, 3}}) {
        SCOPED_TRACE(c.row);
        NextRow(wheel, c.row);
        const int sector = wheel.resultIndex;
        Tap(scenes::kWheelSpinButtonName);
        for (int frame = 0; frame < 120 && !wheel.IsSpin(); ++frame) StepFrames(1);  // a video, when asked
        ASSERT_TRUE(wheel.IsSpin());
        EXPECT_TRUE(LuckyDrawMenu::sInstance->IsInSpining());
        const float target = wheel.targetAngle;
        // Four or five full turns less 18 degrees for each sector: sector 3 gives 1440 - 54 =
        // 1386, or 1746. Whole numbers of this size are exact in a float, so equality holds.
        EXPECT_TRUE(target == 1440 - 18.0f * sector || target == 1800 - 18.0f * sector) << target;
        EXPECT_TRUE(wheel.spinSeconds == 4 || wheel.spinSeconds == 5);
        const double stop = SecondsToStop();
        // The stop comes 0.3 seconds later than the turn's own length.
        EXPECT_NEAR(stop, 0.3 + wheel.spinSeconds, 0.05);
        // Full turns drop out of the angle at rest: 1386 becomes 306.
        EXPECT_NEAR(wheel.WheelAngle(), std::fmod(target, 360.0f), 0.01);
        EXPECT_TRUE(Shown(c.effect));
        // Looks just before and just after the effect's end, at 2.9 and 3.1 seconds for a big win,
        // so the panel must open between the two.
        StepSeconds(c.effectSeconds - 0.1);
        EXPECT_FALSE(Shown(scenes::kLuckyDrawRewardPanelName));
        StepSeconds(0.2);
        EXPECT_TRUE(Shown(scenes::kLuckyDrawRewardPanelName));
        EXPECT_FALSE(wheel.IsSpin());
        StepSeconds(0.5);
        Tap(scenes::kLuckyDrawRewardOkName);
        EXPECT_EQ(Credited().back(), c.row);
    }
    EXPECT_EQ(TextOf(scenes::kWheelUseCountName), "6/10");
    EXPECT_EQ(Statistics(SpinWheel::kStatPlay), 4);
    EXPECT_EQ(Statistics(SpinWheel::kStatVideo), 1);
}

TEST_F(SpinWheelTest, AFrameMidSpinShowsTheWheelTurned) {
    StartServices();
    SpinWheel& wheel = OpenWheel();
    // A digest of the pixels of the wheel's square.
    auto wheelLook = [this](const render::FrameBuffer& frame) {
        const engine::Rect box = engine.Find(scenes::kWheelName)->GetComponent<engine::RectTransform>()->worldRect();
        const float scale = frame.width() / 1080.0f;
        uint64_t digest = 1469598103934665603ull;
        for (float y = box.yMin(); y < box.yMax(); y += 4) {
            for (float x = box.xMin(); x < box.xMax(); x += 4) {
                const auto c = frame.PixelAt(static_cast<int>(x * scale), static_cast<int>((1920 - y) * scale));
                // Each sample is mixed in by an exclusive or and a multiplication, so the order of
                // the colours counts too. A turned wheel has much the same colours in other places
                // and still gives another digest.
                digest = (digest ^ ((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b)) * 1099511628211ull;
            }
        }
        return digest;
    };
    const uint64_t atRest = wheelLook(renderer.Draw(engine));
    Tap(scenes::kWheelSpinButtonName);
    // Well inside the shortest turn of four seconds, so the wheel is moving in both later frames.
    StepSeconds(1.5);
    const uint64_t turning = wheelLook(SaveFrame("luckydraw-wheel"));
    EXPECT_GT(wheel.WheelAngle(), 1);
    EXPECT_NE(turning, atRest);
    StepSeconds(0.1);
    EXPECT_NE(wheelLook(renderer.Draw(engine)), turning) << "still turning";
}

}  // namespace
