/*
 * Chooses reward row ids, weighting each row by the grants it has left, and converts cash amounts
 * between dollars and local currency. For a grid, GetRewardID draws the real prizes,
 * GetRestRewardID adds fillers and GetShowRewardID adds the display ids. The level-pass and
 * treasure draws answer one id or -1. A draw does not use up a grant, so a row can be chosen again
 * until its counters change. Prefs keeps what must last between calls: the first-grid flag, the
 * last level-pass id and the treasure-box level.
 */
#include "economy/BonanzaHelper.h"

#include <algorithm>
#include <array>
#include <map>

#include "economy/DataMgr.h"
#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "host/BonanzaSDK.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

using engine::Prefs;
using engine::Random;

const std::vector<int> BonanzaHelper::s_JackPotRewardList = {1, 2, 5, 6, 9, 15, 16};

namespace {

constexpr int kWarningLastGridId = 12;
constexpr int kWarningMinGrants = 2;
constexpr std::array<int, 4> kFillerIds = {17, 18, 19, 20};
// Must stay the first of kFillerIds, and those ids must stay consecutive: GetShowRewardID computes
// a filler as this value plus 0 to 3 instead of indexing the array.
constexpr int kFirstFillerId = 17;
constexpr std::array<int, 7> kShowIds = {3, 4, 7, 8, 10, 11, 12};
constexpr std::array<int, 8> kShowFirstIds = {1, 2, 1, 2, 1, 2, 15, 16};
constexpr std::array<int, 2> kExtraJackpotIds = {15, 16};
constexpr int kFirstGridGroup = 1, kLastGridGroup = 4;
const std::vector<int> kFirstGrid = {1, 3, 4};

const std::vector<int> kPlanAPair1 = {23, 24};
const std::vector<int> kPlanAPair2 = {25, 26};
constexpr int kPlanBFirst = 27, kPlanBLast = 36;

constexpr int kOldItemFirst = 37, kOldItemLast = 103, kOldItemPreferred = 103;
constexpr int kOldItemFirstGroup = 11, kOldItemLastGroup = 14;
const std::map<int, int> kFixedLevelItems = {{1, 104}, {4, 105}, {7, 105}, {13, 105}, {19, 106}, {26, 106}};
constexpr int kWarning2First = 38, kWarning2Last = 58;
constexpr int kNewItemFirst = 107, kNewItemLast = 136, kNewItemFallback = 137;
constexpr int kNewItemFirstGroup = 17, kNewItemLastGroup = 22;

int CanUse(int id) {
    const CRewardPool* row = DataMgr::GetRewardPool(id);
    return row ? row->GetCanUseAmount() : 0;
}

// An unknown id answers 0, which lies outside the group ranges used here (1 to 4, 11 to 14, 17 to
// 22), so it is not selected by group.
int GroupOf(int id) {
    const CRewardPool* row = DataMgr::GetRewardPool(id);
    return row ? row->m_TypeID : 0;
}

// Negative counts are clamped per row, so one row cannot cancel another's grants: -1 and 1 add up
// to 1, not 0. Both ends of the range count.
int SumCanUse(int first, int last) {
    int sum = 0;
    for (int id = first; id <= last; ++id) sum += std::max(0, CanUse(id));
    return sum;
}

// Ids each repeated by its grants left, in the order given: the entry list of a draw.
class EntryList {
public:
    void Add(int id, int times) {
        if (times <= 0) return;
        for (int i = 0; i < times; ++i) entries_.push_back(id);
    }
    int size() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }
    // A uniform entry, left in place.
    int Pick() const { return entries_[static_cast<size_t>(Random::Range(0, size()))]; }
    // A uniform entry, removed.
    int Take() { return BonanzaHelper::GetRandomInList(entries_); }

private:
    // One element per grant left, so a row with 3 grants beside a row with 1 is drawn 3 times in
    // 4. Pick needs at least one entry, while Take answers -1 on an empty list.
    std::vector<int> entries_;
};

// The first id of [first, last] in the groups [firstGroup, lastGroup] with grants left.
int FirstAvailable(int first, int last, int firstGroup, int lastGroup) {
    for (int id = first; id <= last; ++id) {
        const int group = GroupOf(id);
        if (group >= firstGroup && group <= lastGroup && CanUse(id) > 0) return id;
    }
    return -1;
}

// The ids of [first, last] whose group is `group`, ascending.
std::vector<int> IdsInGroup(int first, int last, int group) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        if (GroupOf(id) == group) ids.push_back(id);
    }
    return ids;
}

}  // namespace

int BonanzaHelper::GetRandomIDInGroup(const std::vector<int>& list) {
    EntryList entries;
    for (int id : list) entries.Add(id, CanUse(id));
    return entries.empty() ? -1 : entries.Pick();
}

// Erasing the drawn element from the caller's list makes repeated calls a draw without
// replacement, which keeps a row from being drawn more often than it has entries.
int BonanzaHelper::GetRandomInList(std::vector<int>& list) {
    if (list.empty()) return -1;
    const size_t at = static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())));
    const int id = list[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return id;
}

// The first id matters: GetRewardID puts a jackpot in front, and GetShowRewardID chooses the
// display ids by it. With 2 real prizes, 9 - 2 - 3 = 4 fillers are asked for; with none, the id
// passed is 0, which is not a jackpot.
std::vector<int> BonanzaHelper::GetUnPackRewardList() {
    std::vector<int> real = GetRewardID();
    if (real.empty()) {
        // The display-only ids follow the first real prize, so a grid needs one: take any
        // grid row with grants left. Only an exhausted table leaves the grid without.
        EntryList any;
        for (const CRewardPool& row : DataMgr::s_RewardPoolList) {
            if (row.m_TypeID >= kFirstGridGroup && row.m_TypeID <= kLastGridGroup)
                any.Add(row.m_ID, row.GetCanUseAmount());
        }
        if (!any.empty()) real.push_back(any.Pick());
        Log::printc("grid without a real prize, fallback", real.empty() ? -1 : real.front());
    }
    const std::vector<int> show = GetShowRewardID(real.empty() ? 0 : real.front());
    const std::vector<int> rest = GetRestRewardID(kGridSize - static_cast<int>(real.size()) - kGridShowCount);
    std::vector<int> grid = real;
    grid.insert(grid.end(), rest.begin(), rest.end());
    grid.insert(grid.end(), show.begin(), show.end());
    return grid;
}

std::vector<int> BonanzaHelper::GetRewardID() {
    // The flag defaults to 1, so a fresh store gets the fixed grid once. This path does not look
    // at the grants left on those rows.
    if (Prefs::GetInt(kFirstRewardKey, 1) == 1) {
        Prefs::SetInt(kFirstRewardKey, 0);
        Log::printc("首次奖励 1  3 4");
        return kFirstGrid;
    }
    EntryList all, jackpot, cash;
    for (const CRewardPool& row : DataMgr::s_RewardPoolList) {
        const int n = row.GetCanUseAmount();
        if (n <= 0) continue;
        if (row.m_TypeID >= kFirstGridGroup && row.m_TypeID <= kLastGridGroup) {
            all.Add(row.m_ID, n);
            (IsJackPotReward(row.m_ID) ? jackpot : cash).Add(row.m_ID, n);
        } else if (std::find(kExtraJackpotIds.begin(), kExtraJackpotIds.end(), row.m_ID) != kExtraJackpotIds.end()) {
            // Entries added here raise the chance of a jackpot without raising the divisor below,
            // because they are not counted in all.
            jackpot.Add(row.m_ID, n);
        }
    }

    std::vector<int> answer;
    const float r = Random::Value();
    // Integer division: 30 grid entries give a divisor of 10, and 4 jackpot entries then give a
    // hit chance of 4/10. With 12 jackpot entries the quotient is 1.2 and a hit is certain.
    const int divisor = all.size() / 3;
    // A zero divisor: an infinite quotient with jackpot entries (always hit), none without.
    const bool hit =
        divisor == 0 ? !jackpot.empty() : r < static_cast<double>(jackpot.size()) / static_cast<double>(divisor);
    if (hit) {
        Log::printc("随机到 头奖");
        const int id = jackpot.Pick();
        answer.push_back(id);
        Log::printc(id, GroupOf(id));
        const CRewardPool* row = DataMgr::GetRewardPool(id);
        if (row && row->m_RewardType == RewardRow::kRewardTypeCoin) {
            Log::printc("头奖 为积分，生成2份现金");
            if (cash.size() > 1) {
                answer.push_back(cash.Take());
                answer.push_back(cash.Take());
                Log::printc("生成2份现金成功");
            } else {
                Log::printc("生成2份现金失败，现金不足");
            }
            return answer;
        }
        Log::printc("头奖 为现金");
        // A cash jackpot brings one cash prize about half the time; otherwise it falls through to
        // the two-prize step below, which also serves grids without a jackpot.
        if (Random::Value() <= 0.5f) {
            Log::printc("生成1份现金成功");
            if (!cash.empty()) answer.push_back(cash.Take());
            return answer;
        }
    } else {
        Log::printc("没随机到头奖");
    }
    Log::printc("生成2份现金成功");
    if (cash.size() > 1) {
        answer.push_back(cash.Take());
        answer.push_back(cash.Take());
    }
    return answer;
}

std::vector<int> BonanzaHelper::GetShowRewardID(int firstPoolID) {
    std::vector<int> show;
    // Three copies of the seven show ids plus four fillers make 25 entries: a show id comes up 3
    // times in 25, a filler once. Draws leave the entries in place, so ids can repeat.
    for (int round = 0; round < 3; ++round) show.insert(show.end(), kShowIds.begin(), kShowIds.end());
    show.insert(show.end(), kFillerIds.begin(), kFillerIds.end());
    Log::printc("展示奖励");
    const auto anyShow = [&show] { return show[static_cast<size_t>(Random::Range(0, static_cast<int>(show.size())))]; };
    const auto anyFiller = [] { return kFirstFillerId + Random::Range(0, static_cast<int>(kFillerIds.size())); };
    if (IsJackPotReward(firstPoolID)) {
        const int filler = anyFiller();
        const int second = anyShow();
        return {filler, second, anyShow()};
    }
    const int first = kShowFirstIds[static_cast<size_t>(Random::Range(0, static_cast<int>(kShowFirstIds.size())))];
    const int filler = anyFiller();
    return {first, filler, anyShow()};
}

std::vector<int> BonanzaHelper::GetRestRewardID(int amount) {
    EntryList entries;
    for (int id : kFillerIds) entries.Add(id, CanUse(id));
    std::vector<int> rest;
    // Stops when the fillers run out rather than pay a row past its limits.
    while (static_cast<int>(rest.size()) < amount && !entries.empty()) rest.push_back(entries.Take());
    if (static_cast<int>(rest.size()) < amount) Log::printc("grid fillers run out", rest.size(), amount);
    return rest;
}

// Alternates between the pairs by the last recorded id: the default 23 leads to 25 or 26, and once
// one of those is recorded the next call draws from 23 and 24. Without a call to
// OnGetLevelRewardID the pair does not change.
int BonanzaHelper::GetPassLevelRewardID() {
    const int last = Prefs::GetInt(kPassLevelLastIdKey, kDefaultPassLevelLastId);
    return GetRandomIDInGroup(last > 24 ? kPlanAPair1 : kPlanAPair2);
}

void BonanzaHelper::OnGetLevelRewardID(int id) { Prefs::SetInt(kPassLevelLastIdKey, id); }

// For the day's first reward the draw is weighted over 27 to 35, with 36 used only when those are
// exhausted. After that the lowest id with grants left is taken, without chance.
int BonanzaHelper::GetPassLevelRewardID2() {
    int id = -1;
    if (PropCtrl::s_TodayFirstLevelReward) {
        std::vector<int> group;
        for (int k = kPlanBFirst; k < kPlanBLast; ++k) group.push_back(k);
        id = GetRandomIDInGroup(group);
        if (id == -1) id = GetRandomIDInGroup({kPlanBLast});
    } else {
        for (int k = kPlanBFirst; k <= kPlanBLast && id == -1; ++k) {
            if (CanUse(k) > 0) id = k;
        }
    }
    Log::printc("PLan B rewardid", id);
    return id;
}

int BonanzaHelper::GetTreasureItemRewardID(int lv) {
    if (PropCtrl::IsSuperVersion5()) return TreasureItemVersion6();
    if (auto fixed = kFixedLevelItems.find(lv); fixed != kFixedLevelItems.end()) {
        // The fixed row is offered only while the stored level is below lv: with 4 stored, level 7
        // gives row 105 if it has grants left. After UpdateRewardTreasureBoxLevel(7), level 7 goes
        // on to the steps below.
        if (Prefs::GetInt(kTreasureBoxLevelKey, 0) < lv && CanUse(fixed->second) > 0) return fixed->second;
    }
    if (!PropCtrl::s_TodayFirstTreasureReward) {
        const int preferredGroup = GroupOf(kOldItemPreferred);
        if (preferredGroup >= kOldItemFirstGroup && preferredGroup <= kOldItemLastGroup &&
            CanUse(kOldItemPreferred) > 0) {
            return kOldItemPreferred;
        }
        const int first = FirstAvailable(kOldItemFirst, kOldItemLast, kOldItemFirstGroup, kOldItemLastGroup);
        if (first > 0) return first;
    }
    // Groups are tried in ascending order and the draw stays inside the first one with grants
    // left, so group 12 gets its turn only when group 11 is exhausted.
    for (int group = kOldItemFirstGroup; group <= kOldItemLastGroup; ++group) {
        const int id = GetRandomIDInGroup(IdsInGroup(kOldItemFirst, kOldItemLast, group));
        if (id != -1) return id;
    }
    return -1;
}

// Same scheme over the new item rows, but without fixed levels or a preferred row. Row 137 is the
// last resort.
int BonanzaHelper::TreasureItemVersion6() {
    if (!PropCtrl::s_TodayFirstTreasureReward) {
        const int first = FirstAvailable(kNewItemFirst, kNewItemLast, kNewItemFirstGroup, kNewItemLastGroup);
        if (first > 0) return first;
    }
    for (int group = kNewItemFirstGroup; group <= kNewItemLastGroup; ++group) {
        const int id = GetRandomIDInGroup(IdsInGroup(kNewItemFirst, kNewItemLast, group));
        if (id > 0) return id;
    }
    return CanUse(kNewItemFallback) > 0 ? kNewItemFallback : -1;
}

void BonanzaHelper::UpdateRewardTreasureBoxLevel(int lv) { Prefs::SetInt(kTreasureBoxLevelKey, lv); }

bool BonanzaHelper::IsJackPotReward(int rewardID) {
    return std::find(s_JackPotRewardList.begin(), s_JackPotRewardList.end(), rewardID) != s_JackPotRewardList.end();
}

bool BonanzaHelper::IsMoneyReward(int rewardID) {
    const CRewardPool* row = DataMgr::GetRewardPool(rewardID);
    return row && row->IsMoney();
}

bool BonanzaHelper::IsShowWarning() { return SumCanUse(1, kWarningLastGridId) < kWarningMinGrants; }

// Both version checks must hold before the new item rows are looked at; without the first one the
// answer is false whatever the counters say.
bool BonanzaHelper::IsShowWarning2() {
    if (!PropCtrl::IsSuperVersion4()) return false;
    if (PropCtrl::IsSuperVersion5()) return IsShowWarning3();
    return SumCanUse(kWarning2First, kWarning2Last) + std::max(0, CanUse(kOldItemPreferred)) <= 0;
}

bool BonanzaHelper::IsShowWarning3() { return SumCanUse(kNewItemFirst, kNewItemFallback) <= 0; }

std::string BonanzaHelper::GetMoneyFlag() {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    return sdk ? sdk->GetCurrencyFlag() : "$";
}

float BonanzaHelper::GetMoneyK() {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    return sdk ? sdk->GetLocalCurrency(1) : 1.0f;
}

float BonanzaHelper::GetMoneyK2() {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    return sdk ? sdk->GetDollarCurrencyRate(1) : 1.0f;
}

float BonanzaHelper::GetLocalMoney(float x) { return GetMoneyK() * x; }

// Divides the SDK's cash by its local units per dollar: 50 at a rate of 5 gives 10. Without an SDK
// the balance is 0.
float BonanzaHelper::GetMyMoneyUS() {
    const BonanzaSDK* sdk = BonanzaSDK::Instance();
    if (!sdk) return 0;
    const float rate = GetMoneyK2();
    // The cache never holds a rate of 0 or below; a hand-edited store might.
    return rate > 0 ? sdk->GetCash() / rate : sdk->GetCash();
}
