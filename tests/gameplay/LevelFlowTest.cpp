// A level played through the real engine with real physics: gates that count pushed
// props, game over, revive, restart, winning, the start line and the unlock rules.
#include <algorithm>

#include "GameplayFixture.h"
#include "economy/OpenBoxCtrl.h"
#include "gameplay/BonusSpawner.h"
#include "gameplay/Prop.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/Text.h"
#include "platform/physics/Collider.h"
#include "scenes/GameCanvas.h"
#include "ui/GameOverPanel.h"
#include "ui/SkinItem.h"

namespace {

class LevelFlowTest : public GameplayTest {
protected:
    // Takes every prop off road part 1, so the vehicle has nothing to push.
    void ClearFirstPart() {
        for (engine::GameObject* prop : engine.FindObjectsWithTag(Prop::kTag)) {
            if (prop->transform().IsChildOf(part(1).transform())) engine.Destroy(*prop);
        }
        StepFrames(1);
    }

    bool GameOverShown() { return game().gameOverPanel->gameObject().activeSelf(); }
};

TEST_F(LevelFlowTest, ScriptedDragsPassTheFirstGateOfLevelOne) {
    LoadGame();
    EXPECT_FALSE(game().IsStartGame());
    EXPECT_TRUE(player().IsReady());
    DriveOn();
    EXPECT_TRUE(game().IsStartGame());
    EXPECT_TRUE(game().gamePanel->activeSelf());

    ASSERT_TRUE(ReachGate(1));
    ScoreCounter& first = gate(1);
    EXPECT_GT(first.scoreNeeded, 0);
    EXPECT_GE(first.localScore, first.scoreNeeded);
    EXPECT_EQ(game().stagesCompleted, 1);
    EXPECT_EQ(game().Score(), first.localScore);
    EXPECT_EQ(first.scoreText->text, std::to_string(first.localScore) + "/" + std::to_string(first.scoreNeeded));
    EXPECT_FALSE(GameOverShown());

    // 2.75 seconds after the stage completes the gate is open and the vehicle drives on.
    const float stoppedAt = at().z;
    StepSeconds(ScoreCounter::kCloseSeconds + ScoreCounter::kOpenSeconds + ScoreCounter::kDriveOnSeconds + 0.5);
    EXPECT_GT(at().z, stoppedAt + 2);
    for (const auto& counted : first.props) EXPECT_FALSE(counted.valid());
}

TEST_F(LevelFlowTest, APropThatFallsBackIntoAGateCountsOnceThereAndAgainAtTheNextGate) {
    LoadGame();
    engine::GameObject* prop = engine.FindObjectsWithTag(Prop::kTag).front();
    engine::Collider* collider = prop->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    // What the physics reports when a prop bounces out over a gate's rim and falls back in.
    for (int enters = 0; enters < 3; ++enters) gate(1).OnTriggerEnter(*collider);
    gate(2).OnTriggerEnter(*collider);
    EXPECT_EQ(gate(1).localScore, 1);
    EXPECT_EQ(gate(1).props.size(), 1u);
    EXPECT_EQ(gate(2).localScore, 1);
    EXPECT_EQ(game().Score(), 2);
}

TEST_F(LevelFlowTest, ADriveThatPushesNothingFailsTheGateAndEndsTheRun) {
    LoadGame();
    ClearFirstPart();
    DriveOn();
    ASSERT_TRUE(ReachGate(1));
    EXPECT_EQ(gate(1).localScore, 0);
    EXPECT_TRUE(GameOverShown());
    EXPECT_EQ(game().stagesCompleted, 0);
    EXPECT_EQ(Statistics("hauler_game_fail"), std::vector<std::string>{"1"});

    const float stoppedAt = at().z;
    StepSeconds(5);
    EXPECT_FLOAT_EQ(at().z, stoppedAt);
    EXPECT_TRUE(GameOverShown());
}

TEST_F(LevelFlowTest, ReviveFillsTheGateAndPlayGoesOn) {
    LoadGame();
    ClearFirstPart();
    DriveOn();
    ASSERT_TRUE(ReachGate(1));
    ASSERT_TRUE(GameOverShown());

    // What the rewarded video's finish action calls.
    game().Revive();
    EXPECT_FALSE(GameOverShown());
    ScoreCounter& first = gate(1);
    EXPECT_EQ(first.localScore, first.scoreNeeded);
    EXPECT_EQ(first.scoreText->text, std::to_string(first.scoreNeeded) + "/" + std::to_string(first.scoreNeeded));
    StepSeconds(ScoreCounter::kCheckSeconds + 0.1);
    EXPECT_EQ(game().stagesCompleted, 1);
    const float stoppedAt = at().z;
    StepSeconds(3.5);
    EXPECT_GT(at().z, stoppedAt + 2);
}

TEST_F(LevelFlowTest, DecliningTheReviveRestartsTheSameLevelWithoutItsReward) {
    engine::Prefs::SetInt(GameManager::kLevelKey, 9);
    LoadGame();
    ClearFirstPart();
    DriveOn();
    ASSERT_TRUE(ReachGate(1));
    // The decline control shows 2 seconds into the panel's countdown.
    ASSERT_TRUE(StepUntil([&] { return engine.Find(scenes::kRestartButtonName) != nullptr; }, 4));
    const int loads = engine.sceneLoadCount();
    Tap(scenes::kRestartButtonName);
    StepFrames(1);
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    EXPECT_EQ(game().Level(), 9);
    EXPECT_FALSE(game().IsStartGame());
    EXPECT_EQ(game().Score(), 0);
    EXPECT_EQ(engine::Prefs::GetInt(GameManager::kRewardPassLevelKey), 9);
}

TEST_F(LevelFlowTest, AWinWritesLevelAndScoreAndTheNextLevelWaitsAtItsStartLine) {
    engine::Prefs::SetInt(GameManager::kLevelKey, 5);
    LoadGame();
    DriveOn();
    ASSERT_TRUE(ReachGate(1));
    EXPECT_EQ(gate(1).scoreNeeded, 0);
    EXPECT_EQ(game().stagesCompleted, 1);
    // Level 5's first stage unlocks power-up 1: the vehicle waits until the panel closes.
    ASSERT_TRUE(StepUntil([&] { return engine.Find(scenes::kUnlockCloseButtonName) != nullptr; }, 1));
    Tap(scenes::kUnlockCloseButtonName);

    ASSERT_TRUE(StepUntil([&] { return game().Level() == 6; }, 30));
    EXPECT_EQ(engine::Prefs::GetInt(GameManager::kLevelKey), 6);
    EXPECT_EQ(engine::Prefs::GetInt(GameManager::kScoreKey, -1), game().Score());
    EXPECT_EQ(Statistics("hauler_game_win"), std::vector<std::string>{"5"});
    EXPECT_EQ(game().stagesCompleted, 0);
    // Level 6 is laid ahead: the opening piece and three parts from -70 on.
    const auto& pieces = game().levelGenerator->levelPlatformList;
    ASSERT_EQ(pieces.size(), 4u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(pieces[i]->transform().position().z, -70.0f + 70.0f * static_cast<float>(i));
    }

    // The start line stops the vehicle once and shows the start button; a drag drives on.
    ASSERT_TRUE(StepUntil([&] { return game().IsReadyGame(); }, 2));
    EXPECT_TRUE(player().canMove);
    const float waitingAt = at().z;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(at().z, waitingAt);
    DriveOn();
    EXPECT_FALSE(game().startButton->activeSelf());
    StepSeconds(1);
    EXPECT_GT(at().z, waitingAt + 4);
}

TEST_F(LevelFlowTest, AStartLineOpensTheLuckyDrawOnceForAMoneyUser) {
    GameMain::IsMoneyUser = true;
    engine::Prefs::SetInt(GameManager::kLevelKey, 5);
    LuckyDrawCtrl::Init(true);  // a fresh day: every game has plays left
    LoadGame();
    ASSERT_TRUE(PropCtrl::IsSuperVersion4());
    DriveOn();
    ASSERT_TRUE(ReachGate(1));
    ASSERT_TRUE(StepUntil([&] { return engine.Find(scenes::kUnlockCloseButtonName) != nullptr; }, 1));
    Tap(scenes::kUnlockCloseButtonName);
    ASSERT_TRUE(StepUntil([&] { return game().Level() == 6; }, 30));

    const int loads = engine.sceneLoadCount();
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == scenes::kLuckyDrawScene; }, 2));
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
    // Opened by the level flow: entrance "3".
    EXPECT_EQ(Statistics("lhj_show"), std::vector<std::string>{""});
    const auto shows = host.journal().RecordsOf("upload103Statistics");
    const auto show = std::find_if(shows.begin(), shows.end(),
                                   [](const auto& r) { return r.args.size() > 4 && r.args[1] == "lhj_show"; });
    ASSERT_NE(show, shows.end());
    EXPECT_EQ(show->args[4], "3");
}

TEST_F(LevelFlowTest, ThreeKeysAtAStartLineOpenTheTreasureGridAndHoldTheVehicle) {
    engine::Prefs::SetInt(GameManager::kLevelKey, 5);
    LoadGame();
    DriveOn();
    ASSERT_TRUE(ReachGate(1));
    ASSERT_TRUE(StepUntil([&] { return engine.Find(scenes::kUnlockCloseButtonName) != nullptr; }, 1));
    Tap(scenes::kUnlockCloseButtonName);
    for (int i = 0; i < 3; ++i) PropCtrl::AddKeyItemAmount();

    ASSERT_TRUE(StepUntil([&] { return game().IsReadyGame(); }, 30));
    engine::GameObject& grid = game().openBoxCtrl->gameObject();
    EXPECT_TRUE(grid.activeSelf());
    EXPECT_EQ(PropCtrl::s_KeyItemAmount, 0);
    // Drags go to the open grid, not to the vehicle.
    const float waitingAt = at().z;
    DriveOn();
    StepSeconds(1);
    EXPECT_TRUE(game().IsReadyGame());
    EXPECT_FLOAT_EQ(at().z, waitingAt);

    grid.SetActive(false);
    DriveOn();
    StepSeconds(1);
    EXPECT_GT(at().z, waitingAt + 4);
}

struct UnlockCase {
    int level;
    std::vector<int> owned;
    std::vector<int> ownedAfter;
    bool panelShown;
};

TEST_F(LevelFlowTest, TheFirstStageOfALevelRunsTheUnlockRulesOnce) {
    const std::vector<UnlockCase> cases = {
        {5, {}, {1}, true},                         // a bonus-item level: the first empty item
        {25, {1, 2, 3, 5}, {1, 2, 3, 4, 5}, true},  // empty items go 1, 2, 3, 5, 4
        {26, {}, {5}, false},                       // past 25 item 5 comes silently
        {7, {}, {}, false},                         // no rule for level 7
        {30, {5}, {1, 5}, true},                    // a tenth level: no skin left, so an item
    };
    LoadGame();
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine::Prefs::SetInt(GameManager::kLevelLockKey, 0);
        for (int item = 1; item <= BonusSpawner::kItemCount; ++item) {
            engine::Prefs::SetInt(BonusSpawner::kItemKeyPrefix + std::to_string(item), 0);
        }
        for (int item : c.owned) BonusSpawner::SaveBonusItem(item);
        for (int skin = 1; skin <= SkinItem::skinTotalAmount; ++skin) SkinItem::UnlockSkin(skin);  // no skin left
        game().unlockCtrl->gameObject().SetActive(false);
        player().EndReady();

        game().OnUnlockSomething(c.level);
        std::vector<int> owned;
        for (int item = 1; item <= BonusSpawner::kItemCount; ++item) {
            if (BonusSpawner::IsHasBonusItem(item)) owned.push_back(item);
        }
        EXPECT_EQ(owned, c.ownedAfter);
        EXPECT_EQ(game().unlockCtrl->gameObject().activeSelf(), c.panelShown);
        EXPECT_EQ(player().IsReady(), c.panelShown);
        EXPECT_EQ(engine::Prefs::GetInt(GameManager::kLevelLockKey), c.level);

        // A second first stage of the same level (after a restart) unlocks nothing more.
        game().unlockCtrl->gameObject().SetActive(false);
        game().OnUnlockSomething(c.level);
        EXPECT_FALSE(game().unlockCtrl->gameObject().activeSelf());
    }
}

}  // namespace
