// Power-ups: ownership kept in the store at once, the order they are handed out in,
// and a size-up picked on the road that lasts until the next gate.
#include "GameplayFixture.h"
#include "gameplay/BonusSpawner.h"
#include "gameplay/KeyItem.h"
#include "gameplay/SizeUpBonus.h"

namespace {

class BonusTest : public GameplayTest {};

TEST_F(BonusTest, OwnershipIsStoredAtOnceAndNewItemsComeInOrder) {
    LoadGame();
    struct Case {
        std::vector<int> owned;
        int next;
    };
    for (const Case& c : {Case{{}, 1}, Case{{1, 3}, 2}, Case{{1, 2, 3, 5}, 4}, Case{{1, 2, 3, 4, 5}, -1}}) {
        for (int item = 1; item <= BonusSpawner::kItemCount; ++item) {
            engine::Prefs::SetInt(BonusSpawner::kItemKeyPrefix + std::to_string(item), 0);
        }
        for (int item : c.owned) BonusSpawner::SaveBonusItem(item);
        EXPECT_EQ(BonusSpawner::GetEmptyItem(), c.next) << c.owned.size() << " owned";
    }

    // Saved power-ups are on disk before the frame ends.
    BonusSpawner::SaveBonusItem(3);
    engine::KeyValueStore disk(app::StoreFileIn(data.path()));
    EXPECT_EQ(disk.GetInt("BonuItem_3", 0), 1);
    EXPECT_EQ(disk.GetInt("BonuItem_4", 0), 1);
}

TEST_F(BonusTest, APowerUpUnlockedInTheMenusFillsTheNextFreeSpotOnce) {
    LoadGame();
    BonusSpawner& spot = *part(1).bonusSpawner;
    auto sizeUps = [&] { return spot.gameObject().GetComponentsInChildren<SizeUpBonus>().size(); };
    const size_t before = sizeUps();
    UnLockCtrl::lastUnlockItemID = 1;  // the size-up
    spot.CreateItem(0);
    EXPECT_EQ(sizeUps(), before + 1);
    EXPECT_EQ(UnLockCtrl::lastUnlockItemID, -1) << "the unlock is used up";
    spot.CreateItem(0);  // nothing owned, nothing unlocked: the spot stays empty
    EXPECT_EQ(sizeUps(), before + 1);
}

TEST_F(BonusTest, ASizeUpPickedOnTheRoadLastsUntilTheNextGate) {
    engine::Prefs::SetInt(GameManager::kLevelKey, 6);  // the table puts power-up 1 on part 1
    LoadGame();
    auto spots = part(1).bonusSpawner->gameObject().GetComponentsInChildren<SizeUpBonus>();
    ASSERT_EQ(spots.size(), 1u);
    engine::Handle<SizeUpBonus> bonus(spots[0]);

    DriveOn();
    ASSERT_TRUE(StepUntil([&] { return !player().currentBonuses.empty(); }, 3));
    StepSeconds(2);
    EXPECT_GT(player().transform().localScale().x, 1.4f);

    ASSERT_TRUE(StepUntil([&] { return gate(1).isFinish; }, 20));
    EXPECT_TRUE(player().currentBonuses.empty());
    StepSeconds(3);
    EXPECT_LT(player().transform().localScale().x, 1.01f);
    EXPECT_TRUE(bonus.valid());
    StepSeconds(SizeUpBonus::kRemoveDelaySeconds - 2);
    EXPECT_FALSE(bonus.valid());
}

TEST_F(BonusTest, AKeyOnTheRoadCountsOnceTowardsTheGrid) {
    // Keys lie on the road for money users of older installs.
    GameMain::IsMoneyUser = true;
    engine::Prefs::SetInt("game_version", 1);
    LoadGame();
    ASSERT_FALSE(PropCtrl::IsSuperVersion4());
    int keyPart = 0;
    for (int p = 1; p <= 3; ++p) {
        if (part(p).isHasKeyItem) keyPart = p;
    }
    ASSERT_GT(keyPart, 0);
    engine::GameObject& key = *part(keyPart).keyItemObj;
    EXPECT_TRUE(key.activeSelf());
    // Where the vehicle drives straight through it on part 1.
    key.transform().SetParent(&part(1).transform(), false);
    key.transform().SetLocalPosition({0, 0, 20});

    DriveOn();
    ASSERT_TRUE(StepUntil([&] { return gate(1).isFinish; }, 20));
    EXPECT_EQ(PropCtrl::s_KeyItemAmount, 1);
    EXPECT_EQ(PropCtrl::s_KeyMaxLevel, 1);
    StepFrames(1);
    EXPECT_EQ(engine.FindObjectsOfType<KeyItem>().size(), 0u);
}

}  // namespace
