/*
 * Decides what a scratch card displays from its reward row: the face, the icon id and the
 * nine-cell grid. The row ranges are repeated in several methods, so a change to one range has to
 * be checked against the others.
 */
#include "luckydraw/CThemeData.h"

#include "economy/LDResCtrl.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/Random.h"

namespace {
int Random(int from, int to) { return engine::Random::Range(from, to); }
}  // namespace

int CThemeData::GetFaceValue(int faceID) {
    if (faceID < 0) return 0;
    const auto& list = faceID < 10 ? moneyFaceList : coinFaceList;
    // Face 13 is coin entry 3, 25000, while face 7 is past the six money entries and gives 1000.
    const size_t index = static_cast<size_t>(faceID % 10);
    return index < list.size() ? list[index] : list[0];
}

int CThemeData::CreateFaceID(int rewardID) {
    if (rewardID >= 86 && rewardID <= 88) return Random(0, 6);
    if (rewardID >= 89 && rewardID <= 92) return -1;
    if (rewardID >= 93 && rewardID <= 101) {
        const int face = Random(0, 6);
        // The upper bound is excluded, so this adds 0 or 10: face 2 stays money (200) or becomes
        // 12, coins (20000).
        return face + 10 * Random(0, 2);
    }
    return 1;
}

int CThemeData::CreateIconID(int rewardID) {
    if (rewardID >= 89 && rewardID <= 92) return Random(1, 6);
    if (rewardID >= 95 && rewardID <= 101) return Random(1, 21);
    return Random(6, 21);
}

int CThemeData::MainIconCount(int rewardID) {
    if (rewardID >= 86 && rewardID <= 88) return 2;
    if (rewardID >= 89 && rewardID <= 92) return 3;
    if (rewardID >= 93 && rewardID <= 94) return 1;
    return 0;
}

std::vector<int> CThemeData::CreateIconList(int rewardID, int themeID) {
    constexpr size_t kCells = 9;
    // The modulo wraps large theme ids round, and a negative id falls back to theme 0.
    const auto& icons = LDResCtrl::theme2Icon[static_cast<size_t>(themeID >= 0 ? themeID % LDResCtrl::kThemeCount : 0)];
    std::vector<int> grid{0};
    const int mainIcon = icons.empty() ? 0 : icons.front();
    for (int n = 0; n < MainIconCount(rewardID); ++n) grid.push_back(mainIcon);
    std::vector<int> bag;
    // Two copies of each grey icon go in and each draw removes one, which keeps the limit of two
    // per icon.
    for (size_t n = 1; n < icons.size(); ++n) bag.insert(bag.end(), 2, icons[n]);
    // Rows 86 to 88 arrive with three cells filled and draw six more.
    while (grid.size() < kCells && !bag.empty()) {
        const int pick = Random(0, static_cast<int>(bag.size()));
        grid.push_back(bag[static_cast<size_t>(pick)]);
        bag.erase(bag.begin() + pick);
    }
    LuckyDrawCtrl::RandomShuffle(grid, 0, -1);
    return grid;
}
