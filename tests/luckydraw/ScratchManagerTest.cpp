// The stand-alone scratch-card stage: a card comes down into place, and closing the
// rewards sends it away below while the next one comes in.
#include <gtest/gtest.h>

#include "luckydraw/ScratchManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

// Builds a stage by hand from plain objects and moves time on in frames, so that each check reads
// a card's local height at a known moment. A card waits above, comes to rest at 0 and leaves
// below.
class ScratchManagerTest : public testsupport::EngineTest {};

TEST_F(ScratchManagerTest, CardsSlideInAndOut) {
    engine::GameObject& stage = engine.CreateObject("Stage");
    engine::GameObject& cards = engine.CreateObject("Cards", &stage.transform());
    engine::GameObject& win = engine.CreateObject("Win Panel", &stage.transform());
    auto& manager = stage.AddComponent<ScratchManager>();
    // The builder adds nothing, since the test looks only at the card's transform.
    manager.cardTemplate = engine::Template("Card", [](engine::GameObject&) {});
    manager.cardParent = &cards;
    manager.winPanel = &win;
    StepFrames(1);
    ASSERT_TRUE(manager.currentCard.valid());
    // Kept apart from currentCard, which names another card after CloseRewards while this one must
    // still be followed down.
    engine::GameObject& first = *manager.currentCard;
    EXPECT_EQ(&first.transform().parent()->gameObject(), &cards);
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, ScratchManager::kEnterHeight);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(first.transform().localPosition().y, ScratchManager::kEnterHeight) << "waits half a second";
    StepSeconds(2.5);
    EXPECT_NEAR(first.transform().localPosition().y, 0, 0.05);

    manager.CloseRewards();
    EXPECT_FALSE(win.activeSelf());
    ASSERT_NE(manager.currentCard.get(), &first);
    StepSeconds(3);
    EXPECT_NEAR(first.transform().localPosition().y, -ScratchManager::kLeaveDepth, 0.05);
    EXPECT_NEAR(manager.currentCard->transform().localPosition().y, 0, 0.05);
}

}  // namespace
