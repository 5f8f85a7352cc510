/*
 * Finds the tier that pays a reward row, then turns that tier into the three symbols the reels
 * stop on.
 */
#include "luckydraw/CLHJItem.h"

#include <algorithm>

#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/Random.h"

const std::vector<CLHJItem> CLHJItem::LHJItemList = {
    {1, 1, 0.39f, {61}}, {2, 2, 25000, {62, 63}}, {3, 2, 10000, {64, 65, 66}}, {4, 2, 5000, {67}},
    {5, 2, 3000, {68}},  {6, 2, 2000, {69, 71}},  {7, 2, 1000, {70, 72, 101}},
};

int CLHJItem::GetRewardFaceID(int rewardID) {
    for (size_t face = 0; face < LHJItemList.size(); ++face) {
        const std::vector<int>& ids = LHJItemList[face].rewardIDList;
        if (std::find(ids.begin(), ids.end(), rewardID) != ids.end()) return static_cast<int>(face);
    }
    return kUnlistedFace;
}

std::vector<int> CLHJItem::GetRewardIconList(int rewardID) {
    const int face = GetRewardFaceID(rewardID);
    // The symbols run against the tiers: face 0 gives three of symbol 4, face 4 three of symbol 0.
    if (face < 5) return std::vector<int>(3, 4 - face);
    std::vector<int> symbols{0, 1, 2, 3, 4};
    LuckyDrawCtrl::RandomShuffle(symbols, 0, -1);
    if (face == 5) {
        std::vector<int> pair(3, symbols[0]);
        // The upper bound is excluded, so reel 0, 1 or 2 gets the odd symbol.
        pair[static_cast<size_t>(engine::Random::Range(0, 3))] = symbols[1];
        return pair;
    }
    // Face 6 and the unlisted 7 both end here.
    return {symbols[0], symbols[1], symbols[2]};
}
