/*
 * Fills a road part from its index and item flags. SetPartIndex is the entry: it stores them and
 * runs InitBalls, which picks a style, a prop and a formation, spawns a prop at each formation
 * point and gives the gate its target. The picks start random and may be replaced in turn by the
 * level table, the reward rule, the special-level rule and the test indices, so a later step wins.
 * When the part carries an item, the points also mark cells in posDict, which GetKeyItemPos then
 * reads to find an unmarked one, so marking has to come first.
 */
#include "gameplay/PropSpawner.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "economy/DataMgr.h"
#include "foundation/Log.h"
#include "gameplay/BonusSpawner.h"
#include "gameplay/FallingProp.h"
#include "gameplay/FormInfo.h"
#include "gameplay/LevelFlow.h"
#include "gameplay/LevelGenerator.h"
#include "gameplay/PropStyleData.h"
#include "gameplay/ScoreCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace {
// Lists parents before children, so the root lands at index 0, which is why the spawning loop
// starts at 1. Descendants at every depth are included.
void ListTree(engine::Transform& root, std::vector<engine::Transform*>& out) {
    out.push_back(&root);
    for (engine::Transform* child : root.children()) ListTree(*child, out);
}

int Count(const std::vector<engine::Template>& list) { return static_cast<int>(list.size()); }
}  // namespace

// The index counts from 1, as InitBalls reads table column index - 1. Index and flags are stored
// before InitBalls runs because it uses them to choose the style, mark cells and place the items.
void PropSpawner::SetPartIndex(int index, bool bKey, bool bTreasure) {
    partIndex = index;
    isHasKeyItem = bKey;
    isHasTreasure = bTreasure;
    if (keyItemObj) keyItemObj->SetActive(bKey);
    if (treasureItemObj) treasureItemObj->SetActive(bTreasure);
    InitBalls();
}

float PropSpawner::GateFactor(int difficulty) {
    switch (difficulty) {
        case 2:
            return 0.75f;
        case 3:
            return 0.4f;
        case 5:
            return 0.3f;
        default:
            return 0.5f;
    }
}

int PropSpawner::GetMaxAmount(int amount, int difficulty) {
    return static_cast<int>(GateFactor(difficulty) * static_cast<float>(amount));
}

void PropSpawner::InitBalls() {
    LevelFlow* game = LevelFlow::current.get();
    // The fixed indices 0 and 3 are used further down without another size check, so at least four
    // styles must exist.
    if (!game || !game->styleData || game->styleData->propStyles.size() <= kSpecialStyle) {
        Log::printc("PropSpawner: no prop styles to fill part", partIndex);
        return;
    }
    styleData = game->styleData;
    const std::vector<PropStyle>& styles = styleData->propStyles;
    const int level = game->Level();
    const int p = partIndex;

    int s = engine::Random::Range(0, kRandomStyles);
    int k = engine::Random::Range(0, Count(styles[s].props));
    int f = engine::Random::Range(0, Count(styles[s].spawnForm));
    const int d = LevelGenerator::GetLevelDifficulty(level, p);
    Log::printc("difficult = ", d);
    int item = 0;

    if (level <= LevelGenerator::kTableLevels) {
        const LevelData* row = DataMgr::GetLevelData(level);
        const size_t column = static_cast<size_t>(p - 1);
        if (row && p >= 1 && column < row->styleList.size() && column < row->itemList.size()) {
            const int t = row->styleList[column];
            const int b = row->itemList[column];
            // The table numbers styles backwards: 1 is index 2, 2 is index 1 and 3 is index 0. A
            // value that fits no style, such as 4, keeps the random s. Prop and formation are
            // drawn again because their counts depend on s.
            if (3 - t >= 0 && 3 - t < static_cast<int>(styles.size())) {
                s = 3 - t;
            } else {
                Log::printc("PropSpawner: level", level, "has no prop style", t);
            }
            k = engine::Random::Range(0, Count(styles[s].props));
            f = engine::Random::Range(0, Count(styles[s].spawnForm));
            // A table entry of 0 becomes -1, which keeps it distinct from the 0 that item holds
            // when no table row applied.
            item = b == 0 ? -1 : b;
        }
    }
    // Keeps the last small prop out of ordinary draws: with 4 props, a 3 is drawn again from 0 to
    // 2. It runs before the reward step, which picks the last prop on purpose.
    if (styles[s].propType == PropStyle::kSmallProps && k == Count(styles[s].props) - 1) {
        k = engine::Random::Range(0, Count(styles[s].props) - 1);
    }
    if (p == LevelGenerator::kPartsPerLevel && game->HasRewardAtLevel(level)) {
        s = kRewardStyle;
        k = Count(styles[s].props) - 1;
        f = engine::Random::Range(0, Count(styles[s].spawnForm));
    }
    if (level % LevelGenerator::kSpecialLevelEvery == 0) {
        s = kSpecialStyle;
        k = engine::Random::Range(0, Count(styles[s].props));
        f = engine::Random::Range(0, Count(styles[s].spawnForm));
        game->RandomSpecialTexture();
    }
    if (game->testStyleIdx >= 0 && game->testStyleIdx < static_cast<int>(styles.size())) {
        s = game->testStyleIdx;
        f = engine::Random::Range(0, Count(styles[s].spawnForm));
    }
    // A test index, or a prop index drawn for another style, may not fit the final style; the
    // range check below catches that before the lists are read.
    if (game->testPropsIdx >= 0) k = game->testPropsIdx;

    if (bonusSpawner) bonusSpawner->CreateItem(item);

    const PropStyle& style = styles[static_cast<size_t>(s)];
    if (k < 0 || k >= Count(style.props) || f < 0 || f >= Count(style.spawnForm)) {
        Log::printc("PropSpawner: style", s, "has no prop", k, "or formation", f);
        return;
    }
    engine::Engine& engine = gameObject().engine();
    engine::GameObject& formation = engine.Instantiate(style.spawnForm[static_cast<size_t>(f)], transform().position(),
                                                       engine::Quaternion::Identity(), &transform());
    std::vector<engine::Transform*> points;
    ListTree(formation.transform(), points);
    const bool markCells = isHasKeyItem || isHasTreasure;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vector3 at = points[i]->position();
        engine.Instantiate(style.props[static_cast<size_t>(k)], at, engine::Quaternion::Identity(), &transform());
        if (markCells) AddPosDict(formation.transform().InverseTransformPoint(at));
    }

    int n = static_cast<int>(points.size());
    // A falling prop is a container of several pieces: 4 formation children with a ballAmount of
    // 10 make n 40. Drones take their count from the formation's FormInfo. Without the component n
    // is 0, and a gate that needs 0 passes whatever falls in.
    if (style.propType == PropStyle::kFallingProps) {
        const engine::GameObject& form = style.spawnForm[static_cast<size_t>(f)].Inspect(engine);
        const engine::GameObject& prop = style.props[static_cast<size_t>(k)].Inspect(engine);
        const auto* container = prop.GetComponent<FallingProp>();
        n = form.transform().childCount() * (container ? container->ballAmount : 0);
    } else if (style.propType == PropStyle::kDrones) {
        const engine::GameObject& form = style.spawnForm[static_cast<size_t>(f)].Inspect(engine);
        const auto* info = form.GetComponent<FormInfo>();
        n = info ? info->propsNeeded : 0;
    }

    if (isHasKeyItem && keyItemObj) keyItemObj->transform().SetLocalPosition(GetKeyItemPos());
    if (isHasTreasure && treasureItemObj) treasureItemObj->transform().SetLocalPosition(GetKeyItemPos());

    const int needed = level % LevelGenerator::kSpecialLevelEvery == 0 ? 0 : GetMaxAmount(n, d);
    if (scoreCounter) {
        scoreCounter->scoreNeeded = needed;
        scoreCounter->UpdateScoreNeed(needed);
    }
}

// Marks the whole-number cells within 1 of the prop on both axes. For x -1.6 and z 10.4 these are
// columns -2 and -1 in rows 10 and 11, giving keys 71, 72, 78 and 79.
void PropSpawner::AddPosDict(engine::Vector3 pos) {
    const int zi = static_cast<int>(pos.z);
    const int xi = static_cast<int>(pos.x);
    for (int r = zi - 1; r <= zi + 1; ++r) {
        if (r < 0 || std::fabs(static_cast<float>(r) - pos.z) > 1) continue;
        for (int c = xi - 1; c <= xi + 1; ++c) {
            // Columns beyond 3 either way must be skipped, or their key would belong to a
            // neighbouring row: row 10, column -4 gives 69, which is row 9, column 3.
            if (std::fabs(static_cast<float>(c) - pos.x) > 1 || std::abs(c) > kGridHalfWidth) continue;
            posDict[kGridColumns * r + c + kGridHalfWidth] = true;
        }
    }
}

engine::Vector3 PropSpawner::GetKeyItemPos() const {
    std::vector<int> free;
    for (int r = kItemFirstRow; r <= kItemLastRow; ++r) {
        for (int j = 0; j < kGridColumns; ++j) {
            const int key = kGridColumns * r + j;
            if (!posDict.count(key)) free.push_back(key);
        }
    }
    if (free.empty()) return kNoFreeCell;
    const int key = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    // Reverses the key made in AddPosDict: 71 % 7 is 1, so x is -2, and 71 / 7 gives z 10.
    return {static_cast<float>(key % kGridColumns - kGridHalfWidth), 0, static_cast<float>(key / kGridColumns)};
}
