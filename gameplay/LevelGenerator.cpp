/*
 * Builds and clears the road as children of this object. ResetLevel must run before GenerateLevel,
 * because it destroys the old pieces and rewinds lastPlatformPos, the running offset that Lay
 * advances with each piece. GenerateLevel then picks one part template, decides which part gets a
 * key or treasure, and hands that to each part's PropSpawner.
 */
#include "gameplay/LevelGenerator.h"

#include "economy/BonanzaHelper.h"
#include "economy/DataMgr.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "gameplay/LevelFlow.h"
#include "gameplay/PropSpawner.h"
#include "host/RunRules.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void LevelGenerator::Awake() {
    startPositions.clear();
    // An empty handle still gets a placeholder, so both lists keep matching indices for
    // ResetLevel.
    for (const auto& each : resetTransforms) {
        startPositions.push_back(each ? each->transform().position() : engine::Vector3::Zero());
    }
}

void LevelGenerator::ResetLevel() {
    for (size_t i = 0; i < resetTransforms.size() && i < startPositions.size(); ++i) {
        if (!resetTransforms[i]) continue;
        engine::Transform& moved = resetTransforms[i]->transform();
        engine::Vector3 position = moved.position();
        // Only the forward position is restored; x and y stay as they are.
        position.z = startPositions[i].z;
        moved.SetPosition(position);
    }
    const std::vector<engine::Transform*> pieces = transform().children();
    for (engine::Transform* piece : pieces) gameObject().engine().Destroy(piece->gameObject());
    // Puts the opening piece one length behind the origin: with length 70 it lies at -70, three
    // parts at 0, 70 and 140, and the closing piece at 210.
    lastPlatformPos = -platformLength;
}

engine::GameObject& LevelGenerator::Lay(const engine::Template& piece) {
    engine::GameObject& laid =
        gameObject().engine().Instantiate(piece, engine::Vector3{0, 0, static_cast<float>(lastPlatformPos)},
                                          engine::Quaternion::Identity(), &transform());
    lastPlatformPos += platformLength;
    return laid;
}

void LevelGenerator::GenerateLevel() {
    if (s_BeforeGenerate) s_BeforeGenerate();
    levelPlatformList.clear();
    levelPlatformList.emplace_back(&Lay(fakeTransitionPlatform));

    const int lv = LevelFlow::current ? LevelFlow::current->Level() : 1;
    int keyPart = -1;
    int treasurePart = -1;
    if (lv % kSpecialLevelEvery != 0) {
        levelLength = kPartsPerLevel;
        // A key is drawn only on a level above s_KeyMaxLevel; -1 matches no part index.
        keyPart = PropCtrl::s_KeyMaxLevel < lv ? engine::Random::Range(0, kPartsPerLevel) : -1;
        treasurePart = engine::Random::Range(0, kPartsPerLevel);
    } else {
        levelLength = 1;
    }
    // The key needs IsSuperVersion4 to be false and the treasure below needs it true, so a road
    // offers one kind at most.
    if (!(RunRules::IsMoneyModel() && !RunRules::IsABBPlan() && !PropCtrl::IsSuperVersion4())) keyPart = -1;
    // The treasure item pays only a row id above 0, so it is laid only for one.
    if (!(RunRules::IsMoneyModel() && PropCtrl::IsSuperVersion4() && BonanzaHelper::GetTreasureItemRewardID(lv) > 0)) {
        treasurePart = -1;
    }

    if (platformList.empty()) {
        Log::printc("LevelGenerator: no road-part templates");
        return;
    }
    // Drawn once, so all parts of a level share one template. The empty-list check above must come
    // first, since the draw indexes platformList.
    const engine::Template& part = GetRandomPlatForm();
    for (int i = 0; i < levelLength; ++i) {
        engine::GameObject& laid = Lay(part);
        if (auto* spawner = laid.GetComponent<PropSpawner>())
            spawner->SetPartIndex(i + 1, keyPart == i, treasurePart == i);
        levelPlatformList.emplace_back(&laid);
    }
    // The closing piece is not put in levelPlatformList, but ResetLevel still destroys it as a
    // child.
    Lay(transitionPlatform);
}

void LevelGenerator::HideKeyItem() {
    for (const auto& piece : levelPlatformList) {
        if (!piece) continue;
        if (auto* spawner = piece->GetComponent<PropSpawner>(); spawner && spawner->keyItemObj) {
            spawner->keyItemObj->SetActive(false);
        }
    }
}

const engine::Template& LevelGenerator::GetRandomPlatForm() {
    s_LevelplayFormType = engine::Random::Range(0, static_cast<int>(platformList.size()));
    return platformList[static_cast<size_t>(s_LevelplayFormType)];
}

int LevelGenerator::GetLevelDifficulty(int level, int partIndex) {
    const int column = partIndex - 1;
    if (level <= kTableLevels) {
        const LevelData* row = DataMgr::GetLevelData(level);
        if (!row || column < 0 || column >= static_cast<int>(row->difficultyList.size())) {
            Log::printc("GetLevelDifficulty: no table entry for level", level, "part", partIndex);
            return 1;
        }
        return row->difficultyList[static_cast<size_t>(column)];
    }
    // Subtracting the fifths holds the row still on every fifth level, so ordinary levels cycle
    // through the rows: 53 gives row 2, 54 and 55 give row 0, 56 gives row 1.
    const int row = ((level - 21) - (level - 20) / 5) % 3;
    if (column < 0 || column >= kPartsPerLevel) return 1;
    return kDifficultyTable[row][column];
}
