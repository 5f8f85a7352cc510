/*
 * Spawns bonus items as children of this component's object and remembers owned items as flags in
 * Prefs. CreateItem spawns a numbered item directly; for 0 it first asks s_TakeUnlockedItem, then
 * may pick an owned item by chance. GetEmptyItem and GetRandomBonusItem both read the flags that
 * SaveBonusItem writes.
 */
#include "gameplay/BonusSpawner.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

using engine::Prefs;

void BonusSpawner::CreateItem(int itemID) {
    if (itemID >= 1 && itemID <= kItemCount) {
        Spawn(itemID);
        return;
    }
    if (itemID < 0 || itemID > kItemCount) return;
    // Only 0 gets this far. An unset hook counts as -1, which leads on to the random roll.
    if (const int unlocked = s_TakeUnlockedItem ? s_TakeUnlockedItem() : -1; unlocked > 0) {
        Spawn(unlocked);
        return;
    }
    if (engine::Random::Value() <= kRandomItemChance) {
        const int owned = GetRandomBonusItem();
        if (owned > 0) Spawn(owned);
    }
}

void BonusSpawner::Spawn(int itemID) {
    if (itemID < 1 || itemID > kItemCount) return;
    // Ids start at 1, so item 3 is bonusItems[2].
    const engine::Template& item = bonusItems[static_cast<size_t>(itemID - 1)];
    if (!item.valid()) return;
    gameObject().engine().Instantiate(item, transform().position(), engine::Quaternion::Identity(), &transform());
}

void BonusSpawner::SaveBonusItem(int itemID) {
    Prefs::SetInt(kItemKeyPrefix + std::to_string(itemID), 1);
    Prefs::Save();
}

bool BonusSpawner::IsHasBonusItem(int itemID) { return Prefs::GetInt(kItemKeyPrefix + std::to_string(itemID), 0) == 1; }

int BonusSpawner::GetEmptyItem() {
    for (int item : kEmptyItemOrder) {
        if (!IsHasBonusItem(item)) return item;
    }
    return -1;
}

int BonusSpawner::GetRandomBonusItem() {
    std::vector<int> owned;
    for (int item = 1; item <= kItemCount; ++item) {
        if (IsHasBonusItem(item)) owned.push_back(item);
    }
    if (owned.empty()) return -1;
    // The index stays in bounds because Range leaves out its upper end for integers.
    return owned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))];
}
