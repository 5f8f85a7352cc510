#include "luckydraw/CThemeData.h"

#include "platform/engine/Random.h"

namespace {
int Random(int from, int to) { return engine::Random::Range(from, to); }
}  // namespace

int CThemeData::GetFaceValue(int faceID) {
    if (faceID < 0) return 0;
    const auto& list = faceID < 10 ? moneyFaceList : coinFaceList;
    const size_t index = static_cast<size_t>(faceID % 10);
    return index < list.size() ? list[index] : list[0];
}

int CThemeData::CreateFaceID(int rewardID) {
    if (rewardID >= 86 && rewardID <= 88) return Random(0, 6);
    if (rewardID >= 89 && rewardID <= 92) return -1;
    if (rewardID >= 93 && rewardID <= 101) {
        const int face = Random(0, 6);
        return face + 10 * Random(0, 2);
    }
    return 1;
}

int CThemeData::CreateIconID(int rewardID) {
    if (rewardID >= 89 && rewardID <= 92) return Random(1, 6);
    if (rewardID >= 95 && rewardID <= 101) return Random(1, 21);
    return Random(6, 21);
}
