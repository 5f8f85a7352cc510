#pragma once
// The slot machine's prize tiers: which reward rows each tier pays, and the symbols the
// three reels stop on for a row (three alike for the top five tiers, a pair, or three
// different symbols).
#include <vector>

class CLHJItem {
public:
    static constexpr int kFaceCount = 7;
    static constexpr int kUnlistedFace = 7;
    static constexpr int kSymbolsDrawn = 5;

    int id = 0;
    int type = 0;     // 1 cash, 2 coins: the tier's label
    float value = 0;  // the tier's label
    std::vector<int> rewardIDList;

    static const std::vector<CLHJItem> LHJItemList;

    // The row's position in the list of tiers; 7 for a row found in none.
    static int GetRewardFaceID(int rewardID);
    // The symbol index each reel stops on, left to right.
    static std::vector<int> GetRewardIconList(int rewardID);
};
