// Levels built from the shipped tables: the pieces laid end to end, every fifth level's
// single free part, gate requirements by difficulty, and the free cells for items.
#include <algorithm>
#include <cmath>

#include "GameplayFixture.h"
#include "gameplay/DroneSpawner.h"
#include "gameplay/FallingProp.h"
#include "gameplay/FormInfo.h"
#include "gameplay/Prop.h"
#include "platform/engine/Material.h"
#include "platform/engine/Text.h"
#include "platform/physics/BoxCollider.h"

namespace {

class LevelGenerationTest : public GameplayTest {
protected:
    void LoadLevel(int level) {
        engine::Prefs::SetInt(GameManager::kLevelKey, level);
        LoadGame();
        ASSERT_EQ(game().Level(), level);
    }

    LevelGenerator& generator() { return *game().levelGenerator; }

    // What the gate of a part should count on, worked out from what was laid on it.
    static int PropsOn(PropSpawner& spawner) {
        int loose = 0;
        int containers = 0;
        int ballAmount = 0;
        const FormInfo* drones = nullptr;
        for (engine::Transform* child : spawner.transform().children()) {
            engine::GameObject& object = child->gameObject();
            if (object.CompareTag(Prop::kTag)) ++loose;
            if (const auto* falling = object.GetComponent<FallingProp>()) {
                ++containers;
                ballAmount = falling->ballAmount;
            }
            if (const auto* info = object.GetComponent<FormInfo>()) drones = info;
        }
        if (drones) return drones->propsNeeded;
        if (containers > 0) return containers * ballAmount;
        return loose + 1;  // every spawn point and the formation's root
    }
};

TEST_F(LevelGenerationTest, AnOrdinaryLevelIsThreePartsBetweenTheOpeningAndTheClosingPiece) {
    LoadLevel(1);
    const auto& pieces = generator().levelPlatformList;
    ASSERT_EQ(pieces.size(), 4u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_FLOAT_EQ(pieces[i]->transform().position().z, -70.0f + 70.0f * static_cast<float>(i));
    }
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(part(p).GetPartIndex(), p);
    // The closing piece follows, unlisted.
    ASSERT_EQ(generator().transform().childCount(), 5);
    EXPECT_FLOAT_EQ(generator().transform().GetChild(4).position().z, 210.0f);
    EXPECT_EQ(generator().lastPlatformPos, 280);
    EXPECT_FLOAT_EQ(at().z, GameManager::kPlayerStart.z);
}

TEST_F(LevelGenerationTest, EveryFifthLevelIsOnePartWhoseGateNeedsNoProps) {
    for (int level : {5, 10, 55}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LoadLevel(level);
        ASSERT_EQ(generator().levelPlatformList.size(), 2u);
        EXPECT_EQ(generator().levelLength, 1);
        EXPECT_EQ(gate(1).scoreNeeded, 0);
        EXPECT_EQ(gate(1).scoreText->text, "0");
        EXPECT_FALSE(part(1).isHasKeyItem);
        EXPECT_FALSE(part(1).isHasTreasure);
        EXPECT_NE(game().specialMat->mainTexture(), nullptr);
    }
}

TEST_F(LevelGenerationTest, DifficultyComesFromTheLevelTableAndThenFromTheCycle) {
    LoadGame();
    struct Case {
        int level, partIndex, difficulty;
    };
    for (const Case& c : {Case{1, 1, 5}, Case{7, 3, 3}, Case{42, 3, 2}, Case{50, 1, 1}, Case{51, 3, 1}, Case{52, 3, 2},
                          Case{53, 3, 3}, Case{55, 1, 1}, Case{56, 3, 2}}) {
        EXPECT_EQ(LevelGenerator::GetLevelDifficulty(c.level, c.partIndex), c.difficulty)
            << "level " << c.level << " part " << c.partIndex;
    }
    struct Factor {
        int amount, difficulty, required;
    };
    for (const Factor& f :
         {Factor{21, 2, 15}, Factor{30, 3, 12}, Factor{37, 5, 11}, Factor{37, 1, 18}, Factor{37, 4, 18}}) {
        EXPECT_EQ(PropSpawner::GetMaxAmount(f.amount, f.difficulty), f.required)
            << f.amount << " props at difficulty " << f.difficulty;
    }
}

TEST_F(LevelGenerationTest, EachGateNeedsItsShareOfThePropsLaidOnItsPart) {
    // Levels whose parts use every prop style and every difficulty of the shipped table.
    for (int level : {1, 3, 8, 42, 53}) {
        LoadLevel(level);
        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE("level " + std::to_string(level) + " part " + std::to_string(p));
            const int difficulty = LevelGenerator::GetLevelDifficulty(level, p);
            const int expected =
                static_cast<int>(PropSpawner::GateFactor(difficulty) * static_cast<float>(PropsOn(part(p))));
            EXPECT_GT(expected, 0);
            EXPECT_EQ(gate(p).scoreNeeded, expected);
            EXPECT_EQ(gate(p).scoreText->text, "0/" + std::to_string(expected));
        }
    }
}

TEST_F(LevelGenerationTest, LevelTableStylesPickThePropStyle) {
    // Table style 3 is prop style 0 (small props), 2 is 1 (containers), 1 is 2 (drones).
    // Level 8 is a reward level; with its reward taken, its last part keeps the table's style.
    engine::Prefs::SetInt(GameManager::kRewardPassLevelKey, 8);
    LoadLevel(8);  // styles 1, 3, 2
    EXPECT_FALSE(part(1).gameObject().GetComponentsInChildren<DroneSpawner>().empty());
    EXPECT_TRUE(part(2).gameObject().GetComponentsInChildren<FallingProp>().empty());
    EXPECT_TRUE(part(2).gameObject().GetComponentsInChildren<DroneSpawner>().empty());
    EXPECT_FALSE(part(3).gameObject().GetComponentsInChildren<FallingProp>().empty());
}

TEST_F(LevelGenerationTest, ItemsGoOnFreeCellsAwayFromProps) {
    LoadLevel(1);
    PropSpawner& spawner = part(1);
    // Every cell of the item rows taken but row 20, column x = 2 (key 7 * 20 + 2 + 3).
    spawner.posDict.clear();
    for (int key = 7 * PropSpawner::kItemFirstRow; key < 7 * (PropSpawner::kItemLastRow + 1); ++key) {
        if (key != 145) spawner.posDict[key] = true;
    }
    EXPECT_EQ(spawner.GetKeyItemPos(), (engine::Vector3{2, 0, 20}));
    spawner.posDict[145] = true;
    EXPECT_EQ(spawner.GetKeyItemPos(), PropSpawner::kNoFreeCell);

    // A prop at (0.5, 0, 10.5) keeps the cells of rows 10 and 11, columns 0 and 1, free of items.
    spawner.posDict.clear();
    spawner.AddPosDict({0.5f, 0, 10.5f});
    std::vector<int> marked;
    for (const auto& [key, set] : spawner.posDict) marked.push_back(key);
    EXPECT_EQ(marked, (std::vector<int>{73, 74, 80, 81}));
}

}  // namespace

TEST_F(LevelGenerationTest, ADroneLaysItsDropsInALineOnTheRoadNotInATower) {
    LoadLevel(8);  // the first part is drones
    std::vector<DroneSpawner*> drones = part(1).gameObject().GetComponentsInChildren<DroneSpawner>();
    ASSERT_FALSE(drones.empty());
    DroneSpawner& drone = *drones.front();
    const float startZ = drone.transform().position().z;
    engine::GameObject& vehicle = engine.CreateObject("vehicle");
    vehicle.tag = "Player";
    drone.OnTriggerEnter(vehicle.AddComponent<engine::BoxCollider>());
    StepSeconds(7);  // the longest flight and the fall of its last drop
    EXPECT_GT(drone.transform().position().z, startZ);

    std::vector<float> dropsZ;
    for (engine::Transform* child : part(1).transform().children()) {
        const engine::GameObject& prop = child->gameObject();
        if (!prop.CompareTag(Prop::kTag) || prop.name.find("Drop") == std::string::npos) continue;
        const engine::Vector3 p = prop.transform().position();
        // Resting on the road, low enough for the pusher's blade to meet.
        EXPECT_LT(p.y, 0.5f) << prop.name << " at z " << p.z;
        dropsZ.push_back(p.z);
    }
    int dropped = 0;
    for (const DroneSpawner* each : drones) dropped += each->k;
    EXPECT_EQ(static_cast<int>(dropsZ.size()), dropped);
    std::sort(dropsZ.begin(), dropsZ.end());
    for (size_t i = 1; i < dropsZ.size(); ++i) EXPECT_GT(dropsZ[i] - dropsZ[i - 1], 0.5f);
}
