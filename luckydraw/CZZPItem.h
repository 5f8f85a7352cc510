#pragma once
// The prize wheel's eight tiers: the reward rows each pays and the label its sectors
// carry, and the deal of twenty sectors (every tier twice, four more at random).
#include <vector>

class CZZPItem {
public:
    static constexpr int kFaceCount = 8;
    static constexpr int kUnlistedFace = 7;
    static constexpr int kSectors = 20;
    static constexpr int kExtraSectors = 4;

    int id = 0;
    int type = 0;     // 1 cash, 2 coins: the sector's icon
    float value = 0;  // the sector's label
    std::vector<int> rewardIDList;

    static const std::vector<CZZPItem> ZZPItemList;

    // Twenty face ids: each tier twice and four drawn at random, shuffled.
    static std::vector<int> GetRandomList();
    // The row's tier; 7 for a row found in none.
    static int GetRewardFaceID(int rewardID);
};
