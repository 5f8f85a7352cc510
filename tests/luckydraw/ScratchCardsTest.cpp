// The scratch cards in the lucky-draw scene, played with the pointer against the
// simulated cash-out service: the day's list, rubbing the mask away, when a card pays,
// the video unlock after three cards, and a day change while a card is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdCtrl.h"
#include "economy/LDGetRewardPanel.h"
#include "economy/LDResCtrl.h"
#include "luckydraw/GGKPanel.h"
#include "luckydraw/KeyDef.h"
#include "luckydraw/ScratchCard.h"
#include "luckydraw/ScratchMask.h"
#include "luckydraw/ThemeCard.h"
#include "platform/adsplugin/AdsPlugin.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Image.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/PngFrameWriter.h"
#include "platform/render/Renderer.h"
#include "scenes/ScratchCardsPage.h"
#include "support/LuckyDrawFixture.h"

namespace {

using engine::Vector2;

const engine::DateTime kFirstDay = engine::DateTime::FromParts(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Local);

class ScratchCardsTest : public ldtest::LuckyDrawFixture {
protected:
    ScratchCardsTest() {
        engine::DeviceClock::StartAt(kFirstDay, [this] { return engine.frameTime(); });
    }
    ~ScratchCardsTest() override { engine::DeviceClock::UseSystemClock(); }

    GGKPanel& OpenPage() {
        StartServices();
        Open(2);
        return *LuckyDrawMenu::sInstance->ggkGamePanel;
    }
    LuckyDrawCtrl& State() { return *LuckyDrawCtrl::sInstance; }

    // The list cards shown, by card index.
    std::vector<int> ListedCards(const GGKPanel& panel) {
        std::vector<int> cards;
        for (const auto& card : panel.cardList) {
            if (card.valid() && card->gameObject().activeInHierarchy()) cards.push_back(card->cardIndex);
        }
        return cards;
    }

    ScratchMask& Mask() { return *engine.Find(scenes::kScratchMaskName)->GetComponent<ScratchMask>(); }
    engine::Rect MaskArea() {
        return engine.Find(scenes::kScratchMaskName)->GetComponent<engine::RectTransform>()->worldRect();
    }

    // A finger pressed at the first point, moved through the others one frame each, lifted.
    void Drag(const std::vector<Vector2>& path) {
        pointer.PointerDown(0, path.front());
        StepFrames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            pointer.PointerMove(0, path[i]);
            StepFrames(1);
        }
        pointer.PointerUp(0, path.back());
        StepFrames(1);
    }
    // A stroke across the mask at a height (0 bottom, 1 top), in steps of `step` pixels.
    void Stroke(float height, float step = 60) {
        const engine::Rect area = MaskArea();
        std::vector<Vector2> path;
        for (float x = area.x + 20; x <= area.xMax() - 20; x += step)
            path.push_back({x, area.y + height * area.height});
        Drag(path);
    }
    // Scratches a card a little and closes it, which pays it.
    void PlayCardByClosing(int cardIndex) {
        Tap(scenes::kScratchListCardPrefix + std::to_string(cardIndex));
        Stroke(0.5f);
        Tap(scenes::kScratchCloseButtonName);
        StepSeconds(0.5);  // the service answers
        Tap(scenes::kLuckyDrawRewardOkName);
        Tap(scenes::kScratchCloseButtonName);
    }
    int Statistics(const std::string& operationCode) {
        int count = 0;
        for (const auto& line : StatisticLines()) count += line.dump().find(operationCode) != std::string::npos ? 1 : 0;
        return count;
    }
    // The mask's transparent texels as the renderer draws them (it uploads a pending
    // mask first).
    int Transparent() {
        Mask().maskTexture->UploadPending();
        int count = 0;
        for (const engine::Color32& texel : Mask().maskTexture->GetUploadedPixels()) count += texel.a == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(ScratchCardsTest, TheListShowsTheDaysDealPaddedWithTheCommonRow) {
    GGKPanel& panel = OpenPage();
    const std::vector<int>& deal = State().ggkRewardList;
    ASSERT_GE(deal.size(), static_cast<size_t>(LuckyDrawCtrl::kMinCards));
    EXPECT_EQ(deal.front(), 86);
    EXPECT_EQ(ListedCards(panel).size(), deal.size());
    EXPECT_FALSE(Shown("Next Cards Tile"));
    const ThemeCard& first = *panel.cardList.front();
    EXPECT_EQ(first.rewardID, 86);
    EXPECT_EQ(first.themeID, State().ggkThemeList[0]);
    EXPECT_EQ(first.iconID, LDResCtrl::theme2Icon[static_cast<size_t>(first.themeID)].front());

    // A day whose scratch rows are all used up: twenty cards of the common row.
    for (int id = 86; id <= 100; ++id) LDDataCtrl::s_TodayRewardPoolCount[static_cast<size_t>(id - 1)] = 1000;
    LuckyDrawCtrl::Init(true);
    panel.UpdateList();
    StepFrames(1);
    EXPECT_EQ(State().ggkRewardList, std::vector<int>(LuckyDrawCtrl::kMinCards, LuckyDrawCtrl::kFallbackRow));
    EXPECT_EQ(ListedCards(panel).size(), static_cast<size_t>(LuckyDrawCtrl::kMinCards));
}

TEST_F(ScratchCardsTest, DragsRubTheMaskAwayAndTheCardPaysPastThreeQuarters) {
    GGKPanel& panel = OpenPage();
    Tap("Card 0");
    ASSERT_TRUE(panel.IsSpin());
    EXPECT_FALSE(Shown(scenes::kLuckyDrawHomeButtonName)) << "the way out is the close button";
    ScratchCard& card = *panel.scratchCard;
    EXPECT_EQ(card.rewardID, 86);
    EXPECT_EQ(Mask().scratchedPixels, 0) << "the tap that opened the card scratches nothing";
    EXPECT_TRUE(Mask().maskTexture->hasPendingUpload()) << "no mask pixel is made before the mask is drawn";

    // One stroke clears a band through the middle, and the mask drawn then shows it.
    Stroke(0.5f);
    const int afterOne = Mask().scratchedPixels;
    EXPECT_GT(afterOne, 100000);
    EXPECT_EQ(Transparent(), afterOne);
    const int middle = Mask().height / 2;
    EXPECT_EQ(Mask().maskTexture->GetUploadedPixels({0, middle, Mask().width, 1}).at(Mask().width / 2).a, 0);
    EXPECT_EQ(Mask().maskTexture->GetUploadedPixels({0, 5, Mask().width, 1}).at(Mask().width / 2).a, 255);
    EXPECT_FALSE(card.rewardCollected);

    // Stroke after stroke until the card pays: it pays only past three quarters.
    int before = afterOne;
    for (float height = 0.05f; height < 1 && !card.rewardCollected; height += 0.1f) {
        before = Mask().scratchedPixels;
        Stroke(height);
    }
    ASSERT_TRUE(card.rewardCollected);
    EXPECT_EQ(Transparent(), Mask().scratchedPixels) << "strokes on a drawn mask upload their texels";
    const double area = static_cast<double>(Mask().width) * Mask().height;
    EXPECT_LE(before / area, 0.75);
    EXPECT_GT(Mask().scratchedPixels / area, 0.75);
    EXPECT_FALSE(card.maskImage->enabled()) << "everything shows";
    EXPECT_EQ(Statistics(ScratchCard::kStatPlay), 1);
    EXPECT_TRUE(State().IsUsedGGKCard(0));
    EXPECT_EQ(State().GetGGKTodayUseCount(), 1);
    StepSeconds(0.5);
    EXPECT_EQ(Credited(), (std::vector<int>{86}));

    // Back in the list, the card is gone.
    Tap(scenes::kLuckyDrawRewardOkName);
    Tap(scenes::kScratchCloseButtonName);
    EXPECT_FALSE(panel.IsSpin());
    EXPECT_TRUE(Shown(scenes::kLuckyDrawHomeButtonName));
    const std::vector<int> listed = ListedCards(panel);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), 0), 0);
}

TEST_F(ScratchCardsTest, ExactlyThreeQuartersDoesNotPayAndTheNextTexelDoes) {
    GGKPanel& panel = OpenPage();
    Tap("Card 1");
    ScratchMask& mask = Mask();
    const int64_t area = static_cast<int64_t>(mask.width) * mask.height;
    ASSERT_EQ(area % 4, 0);
    Stroke(0.5f);  // most of the way by hand, the rest texel by texel
    mask.scratchRadius = 0;
    for (int y = 0; y < mask.height && mask.scratchedPixels * 4 < area * 3; ++y) {
        for (int x = 0; x < mask.width && mask.scratchedPixels * 4 < area * 3; ++x) mask.Scratch(x, y, 1);
    }
    ASSERT_EQ(mask.scratchedPixels * 4, area * 3);
    EXPECT_FALSE(panel.scratchCard->rewardCollected);
    for (int x = 0; x < mask.width && !panel.scratchCard->rewardCollected; ++x) mask.Scratch(x, mask.height - 1, 1);
    EXPECT_EQ(mask.scratchedPixels * 4, area * 3 + 4);
    EXPECT_TRUE(panel.scratchCard->rewardCollected);
}

TEST_F(ScratchCardsTest, ClosingAStartedCardPaysAndAnUntouchedOneStaysInTheList) {
    GGKPanel& panel = OpenPage();
    // Untouched: closed at once, nothing paid, the card still listed.
    Tap("Card 2");
    Tap(scenes::kScratchCloseButtonName);
    EXPECT_FALSE(panel.IsSpin());
    EXPECT_FALSE(State().IsUsedGGKCard(2));
    EXPECT_EQ(ListedCards(panel).size(), State().ggkRewardList.size());

    // Started: the first close pays and stays on the card, the second goes back.
    Tap("Card 2");
    Stroke(0.5f);
    ASSERT_FALSE(panel.scratchCard->rewardCollected);
    Tap(scenes::kScratchCloseButtonName);
    EXPECT_TRUE(panel.scratchCard->rewardCollected);
    EXPECT_TRUE(panel.IsSpin());
    EXPECT_TRUE(State().IsUsedGGKCard(2));
    StepSeconds(0.5);
    EXPECT_EQ(Credited(), (std::vector<int>{State().ggkRewardList[2]}));
    Tap(scenes::kLuckyDrawRewardOkName);
    Tap(scenes::kScratchCloseButtonName);
    EXPECT_FALSE(panel.IsSpin());
    EXPECT_EQ(ListedCards(panel).size(), State().ggkRewardList.size() - 1);
}

TEST_F(ScratchCardsTest, TheFourthCardAsksForAVideoThatUnlocksThreeMore) {
    // The advert controller outlives scene loads, as start-up makes it.
    StartServices();
    adsplugin::AdsPlugin ads(engine, adsplugin::AdsPluginDef{});
    engine::GameObject& adObject = engine.CreateObject("adctrl");
    adObject.MarkSurvivesSceneLoad();
    adObject.AddComponent<AdCtrl>();
    StepSeconds(1.1);  // the units load
    Open(2);
    GGKPanel& panel = *LuckyDrawMenu::sInstance->ggkGamePanel;
    for (int card = 0; card < GGKPanel::kFreeCards; ++card) PlayCardByClosing(card);
    EXPECT_EQ(Credited().size(), 3u);
    EXPECT_EQ(State().GetGGKTodayUseCount(), 3);

    Tap("Card 3");
    EXPECT_FALSE(panel.IsSpin());
    EXPECT_TRUE(Shown("Scratch Unlock Panel"));
    Tap(scenes::kScratchThanksButtonName);
    EXPECT_FALSE(Shown("Scratch Unlock Panel"));
    EXPECT_EQ(State().GetGGKTodayUseCount(), 3);

    // The video watched to its end resets the count; then the card opens.
    Tap("Card 3");
    ASSERT_TRUE(Shown("Scratch Unlock Panel"));
    Tap(scenes::kScratchUnlockButtonName);
    StepSeconds(12);  // the video runs to its reward
    EXPECT_EQ(ads.tally(adsplugin::AdKind::Rewarded).shown, 1);
    EXPECT_EQ(Statistics(GGKPanel::kStatVideo), 1);
    EXPECT_FALSE(Shown("Scratch Unlock Panel"));
    EXPECT_EQ(State().GetGGKTodayUseCount(), 0);
    Tap("Card 3");
    EXPECT_TRUE(panel.IsSpin());
}

TEST_F(ScratchCardsTest, ADayChangeWaitsForTheOpenCardToClose) {
    GGKPanel& panel = OpenPage();
    const std::vector<int> oldDeal = State().ggkRewardList;
    Tap("Card 4");
    Stroke(0.5f);

    // The next lucky-draw day begins while the card is open.
    engine::DeviceClock::StartAt(kFirstDay.AddDays(1), [this] { return engine.frameTime(); });
    LDDataCtrl::CheckRefreshDay();
    ASSERT_TRUE(LDDataCtrl::s_IsCheckRefresh);
    EXPECT_EQ(State().ggkRewardList, oldDeal) << "no new stack under the open card";
    EXPECT_TRUE(State().IsGGKDealPending());
    EXPECT_EQ(State().GetLHJGameCount(), LuckyDrawCtrl::kDailyPlays) << "the other games start their day";

    // Closing pays the started card from the old deal, then the new day's deal comes.
    Tap(scenes::kScratchCloseButtonName);
    ASSERT_TRUE(panel.scratchCard->rewardCollected);
    EXPECT_EQ(State().ggkRewardList, oldDeal);
    StepSeconds(0.5);
    EXPECT_EQ(Credited(), (std::vector<int>{oldDeal[4]}));
    Tap(scenes::kLuckyDrawRewardOkName);
    Tap(scenes::kScratchCloseButtonName);
    EXPECT_FALSE(State().IsGGKDealPending());
    EXPECT_EQ(State().GetGGKTodayUseCount(), 0) << "a fresh day's three free cards";
    EXPECT_EQ(ListedCards(panel).size(), State().ggkRewardList.size()) << "every card of the new deal listed";
    EXPECT_EQ(panel.lastRewardList, State().ggkRewardList);
}

TEST_F(ScratchCardsTest, ADealThatWaitedForAnOpenCardIsMadeAtTheNextStart) {
    OpenPage();
    const std::vector<int> oldDeal = State().ggkRewardList;
    Tap("Card 0");
    engine::DeviceClock::StartAt(kFirstDay.AddDays(1), [this] { return engine.frameTime(); });
    LDDataCtrl::CheckRefreshDay();
    ASSERT_TRUE(State().IsGGKDealPending());
    engine::Prefs::SetInt(KeyDef::GGK_TODAY_USE_COUNT, 2);

    // The run ends with the card open; the next one starts on the same day.
    LuckyDrawCtrl::ResetStatics();
    LuckyDrawCtrl::Init(false);
    EXPECT_FALSE(State().IsGGKDealPending());
    EXPECT_EQ(State().GetGGKTodayUseCount(), 0);
    EXPECT_FALSE(State().IsUsedGGKCard(0));
    EXPECT_GE(State().ggkRewardList.size(), static_cast<size_t>(LuckyDrawCtrl::kMinCards));
}

// A frame mid-scratch, as the player sees it (and written as a PNG to look at): the
// cover in its silver where the finger has not been, the card beneath along the stroke.
TEST_F(ScratchCardsTest, AFrameMidScratchShowsTheCardThroughTheStroke) {
    OpenPage();
    Tap("Card 0");
    Stroke(0.5f);
    render::Renderer renderer(540, 960);
    const render::FrameBuffer& frame = renderer.Draw(engine);
    render::PngFrameWriter::WritePng(frame, data.path() / "scratch.png");
    EXPECT_TRUE(std::filesystem::exists(data.path() / "scratch.png"));

    const engine::Rect area = MaskArea();
    auto at = [&](float u, float v) {  // a point of the mask, 0..1 from its lower left
        const float scale = 540.0f / 1080.0f;
        return frame.PixelAt(static_cast<int>((area.x + u * area.width) * scale),
                             static_cast<int>((1920 - (area.y + v * area.height)) * scale));
    };
    auto silver = [](engine::Color32 c) {
        return std::abs(c.r - 189) < 12 && std::abs(c.g - 191) < 12 && std::abs(c.b - 204) < 12;
    };
    int coveredOutside = 0, coveredOnStroke = 0;
    for (float u = 0.1f; u < 0.9f; u += 0.1f) {
        coveredOutside += silver(at(u, 0.1f)) + silver(at(u, 0.9f));
        coveredOnStroke += silver(at(u, 0.5f));
    }
    EXPECT_EQ(coveredOutside, 16);
    EXPECT_EQ(coveredOnStroke, 0);
}

}  // namespace
