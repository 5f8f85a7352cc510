/*
 * Deals the wheel's sectors and finds the tier that pays a reward row; both speak of a tier by its
 * index in the list below.
 */
#include "luckydraw/CZZPItem.h"

#include <algorithm>

#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/Random.h"

const std::vector<CZZPItem> CZZPItem::ZZPItemList = {
    {1, 1, 0.39f, {73}}, {2, 2, 25000, {74, 75}}, {3, 2, 20000, {76, 77, 78}}, {4, 2, 10000, {79}},
    {5, 2, 5000, {80}},  {6, 2, 3000, {81}},      {7, 2, 2000, {82, 84}},      {8, 2, 1000, {83, 85, 101}},
};

std::vector<int> CZZPItem::GetRandomList() {
    std::vector<int> faces;
    // Two of each tier make 16 and the extras bring it to 20, so whichever tier wins has a sector
    // to stop on.
    for (int face = 0; face < kFaceCount; ++face) faces.insert(faces.end(), 2, face);
    for (int i = 0; i < kExtraSectors; ++i) faces.push_back(engine::Random::Range(0, kFaceCount));
    LuckyDrawCtrl::RandomShuffle(faces, 0, -1);
    return faces;
}

int CZZPItem::GetRewardFaceID(int rewardID) {
    for (size_t face = 0; face < ZZPItemList.size(); ++face) {
        const std::vector<int>& ids = ZZPItemList[face].rewardIDList;
        if (std::find(ids.begin(), ids.end(), rewardID) != ids.end()) return static_cast<int>(face);
    }
    // Also the index of the last tier, so an unlisted row shows as 1000 coins.
    return kUnlistedFace;
}
