#pragma once
// The power-up spot of a road part, and the persisted ownership of power-ups 1 to 5
// under "BonuItem_" + number (1 = owned).
#include <array>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

class BonusSpawner : public engine::Component {
public:
    static constexpr int kItemCount = 5;
    static constexpr const char* kItemKeyPrefix = "BonuItem_";
    // The order in which new power-ups are handed out.
    static constexpr std::array<int, kItemCount> kEmptyItemOrder{1, 2, 3, 5, 4};
    // A free spot holds an owned power-up this often.
    static constexpr float kRandomItemChance = 0.5f;

    // Takes the power-up the player unlocked last (1 to 5; 0 or less: none) and clears
    // it. The unlocking happens in the menus, above this layer; the level flow binds it.
    inline static std::function<int()> s_TakeUnlockedItem;

    // Power-up templates; index = number - 1.
    std::array<engine::Template, kItemCount> bonusItems;

    // 1 to 5: that power-up; below 0: none; 0: the spot chooses.
    void CreateItem(int itemID);

    static void SaveBonusItem(int itemID);
    static bool IsHasBonusItem(int itemID);
    // The first of 1, 2, 3, 5, 4 that is not owned, or -1.
    static int GetEmptyItem();
    // A uniformly drawn owned power-up, or -1 when none is owned.
    static int GetRandomBonusItem();

private:
    void Spawn(int itemID);
};
