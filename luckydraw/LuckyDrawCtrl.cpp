/*
 * Holds the state of the three lucky-draw games and mirrors it in the preferences, so that cards,
 * play counts and chosen rows can be read back later. Init makes the one instance on first use and
 * then either starts a new day or loads the saved one. The scratch cards' reward, icon, face and
 * used lists run in parallel by card index, so a deal writes them together. A deal due while a
 * card is open is put off until it closes.
 */
#include "luckydraw/LuckyDrawCtrl.h"

#include <algorithm>
#include <memory>
#include <string>

#include "economy/JsonDataMgr.h"
#include "economy/PersistedFormats.h"
#include "luckydraw/CThemeData.h"
#include "luckydraw/KeyDef.h"
#include "platform/engine/Prefs.h"

using engine::Prefs;

namespace {

constexpr const char* kDefaultThemeOrder = "01234";
std::unique_ptr<LuckyDrawCtrl>& Owned() {
    static std::unique_ptr<LuckyDrawCtrl> owned;
    return owned;
}

// Never negative, because callers turn it into a repeat count of type size_t, where -1 would
// become a huge number. An unknown row counts as 0.
int Usable(int rowID) {
    const CLDRewardPool* row = JsonDataMgr::GetRewardPool(rowID);
    return row ? std::max(0, row->GetCanUseAmount()) : 0;
}

// Stored keys count from 1: card 0 is kept under "ggk_is_used_1".
std::string UsedKey(int cardIndex) { return KeyDef::GGK_IS_USED + std::to_string(cardIndex + 1); }

}  // namespace

void LuckyDrawCtrl::Init(bool bRefresh) {
    ++s_InitCount;
    s_LastRefresh = bRefresh;
    if (!sInstance) {
        Owned() = std::make_unique<LuckyDrawCtrl>();
        sInstance = Owned().get();
    }
    sInstance->Reset(bRefresh);
}

void LuckyDrawCtrl::ResetStatics() {
    // Cleared before the object is destroyed, so the pointer does not outlive what it points to.
    sInstance = nullptr;
    Owned().reset();
    s_InitCount = 0;
    s_LastRefresh = false;
}

void LuckyDrawCtrl::Reset(bool bRefresh) {
    if (bRefresh) {
        // Only the scratch-card deal can wait; the wheel and the slot machine start their new day
        // at once. The mark is stored, so a later Reset without refresh can still make the deal.
        if (ggkCardOpen) {
            Prefs::SetInt(KeyDef::GGK_DEAL_PENDING, 1);
        } else {
            DealGGK();
        }
        ClearZZPRewardID();
        ResetZZPGameCount();
        ResetLHJGameCount();
        ClearLHJRewardID();
        return;
    }
    if (IsGGKDealPending() && !ggkCardOpen) {
        DealGGK();
        return;
    }
    UpdateGGKTheme();
    UpdateGGKReward();
}

void LuckyDrawCtrl::DealGGK() {
    ResetGGKTheme();
    ResetGGKReward();
    // Cleared last, so a waiting deal that is cut short still counts as waiting.
    Prefs::SetInt(KeyDef::GGK_DEAL_PENDING, 0);
}

bool LuckyDrawCtrl::IsGGKDealPending() const { return Prefs::GetInt(KeyDef::GGK_DEAL_PENDING, 0) == 1; }

void LuckyDrawCtrl::SetGGKCardOpen(bool open) {
    // Set before the deal, and the deal runs here only if a day change was held back.
    ggkCardOpen = open;
    if (!open && IsGGKDealPending()) DealGGK();
}

void LuckyDrawCtrl::ResetGGKTheme() {
    std::vector<int> order = {0, 1, 2, 3, 4};
    RandomShuffle(order, 0, -1);
    std::string digits;
    // One digit per theme: the order 3, 0, 4, 1, 2 is stored as "30412".
    for (int theme : order) digits += static_cast<char>('0' + theme);
    Prefs::SetString(KeyDef::GGK_THEME_ORDER, digits);
    UpdateGGKTheme();
}

void LuckyDrawCtrl::UpdateGGKTheme() {
    std::string digits = Prefs::GetString(KeyDef::GGK_THEME_ORDER, kDefaultThemeOrder);
    // A damaged value cannot give a theme outside 0..4.
    if (digits.size() < kThemeCount) digits = kDefaultThemeOrder;
    ggkThemeList.clear();
    for (int i = 0; i < kThemeCount; ++i) {
        const int theme = digits[static_cast<size_t>(i)] - '0';
        // A bad character is replaced by its own position: "01x34" gives 0, 1, 2, 3, 4.
        ggkThemeList.push_back(theme >= 0 && theme < kThemeCount ? theme : i);
    }
}

void LuckyDrawCtrl::ResetGGKReward() {
    ggkRewardList.clear();
    // Put in ahead of the pool and left out of the shuffle, so while it is usable this row is the
    // first card.
    if (Usable(kGgkFirstCard) > 0) ggkRewardList.push_back(kGgkFirstCard);
    std::vector<int> pool;
    // Each row enters once per usable amount: an amount of 3 makes three cards, 0 makes none.
    for (int id = kGgkFirst; id <= kGgkLast; ++id) pool.insert(pool.end(), static_cast<size_t>(Usable(id)), id);
    while (pool.size() + ggkRewardList.size() < static_cast<size_t>(kMinCards)) pool.push_back(kFallbackRow);
    RandomShuffle(pool, 0, -1);
    ggkRewardList.insert(ggkRewardList.end(), pool.begin(), pool.end());
    PersistedFormats::SaveList(KeyDef::GGK_REWARD_LIST, ggkRewardList);
    ggkUsedList.assign(ggkRewardList.size(), false);
    // Marks are stored by index, not by row, so those of the last deal would otherwise hide cards
    // of this one.
    for (size_t n = 0; n < ggkRewardList.size(); ++n) Prefs::SetInt(UsedKey(static_cast<int>(n)), 0);
    Prefs::SetInt(KeyDef::GGK_TODAY_USE_COUNT, 0);
    CreateGGKIcon();
}

// Needs ggkRewardList filled first, as entry n of both lists is made from row n.
void LuckyDrawCtrl::CreateGGKIcon() {
    ggkIconList.clear();
    ggkFaceList.clear();
    for (int row : ggkRewardList) {
        ggkIconList.push_back(CThemeData::CreateIconID(row));
        ggkFaceList.push_back(CThemeData::CreateFaceID(row));
    }
    PersistedFormats::SaveList(KeyDef::GGK_ICON_LIST, ggkIconList);
    PersistedFormats::SaveList(KeyDef::GGK_FACE_LIST, ggkFaceList);
}

void LuckyDrawCtrl::UpdateGGKReward() {
    ggkRewardList = PersistedFormats::LoadList(KeyDef::GGK_REWARD_LIST);
    ggkIconList = PersistedFormats::LoadList(KeyDef::GGK_ICON_LIST);
    ggkFaceList = PersistedFormats::LoadList(KeyDef::GGK_FACE_LIST);
    ggkUsedList.assign(ggkRewardList.size(), false);
    for (size_t n = 0; n < ggkRewardList.size(); ++n)
        ggkUsedList[n] = Prefs::GetInt(UsedKey(static_cast<int>(n)), 0) == 1;
}

bool LuckyDrawCtrl::IsUsedGGKCard(int cardIndex) const {
    if (cardIndex < 0) return true;
    // An index past the end counts as used, so a tile from an older, longer deal is hidden rather
    // than offered.
    return static_cast<size_t>(cardIndex) >= ggkUsedList.size() || ggkUsedList[static_cast<size_t>(cardIndex)];
}

void LuckyDrawCtrl::UsedGGKCard(int cardIndex) {
    if (cardIndex < 0 || static_cast<size_t>(cardIndex) >= ggkUsedList.size()) return;
    ggkUsedList[static_cast<size_t>(cardIndex)] = true;
    // Written at once beside the list in memory, which UpdateGGKReward rebuilds from these keys.
    // The day's use count is raised separately.
    Prefs::SetInt(UsedKey(cardIndex), 1);
}

int LuckyDrawCtrl::GetGGKTodayUseCount() const { return Prefs::GetInt(KeyDef::GGK_TODAY_USE_COUNT, 0); }
void LuckyDrawCtrl::AddTodayUseCount() { Prefs::SetInt(KeyDef::GGK_TODAY_USE_COUNT, GetGGKTodayUseCount() + 1); }
void LuckyDrawCtrl::ResetGGKTodayUseCount() { Prefs::SetInt(KeyDef::GGK_TODAY_USE_COUNT, 0); }

bool LuckyDrawCtrl::IsHasGGkAmount() const {
    for (bool used : ggkUsedList) {
        if (!used) return true;
    }
    return false;
}

// Draws a row once and then repeats it: the stored choice is returned until a Clear method puts -1
// back, so asking again cannot change the prize.
int LuckyDrawCtrl::ChooseRow(const char* key, int first, int last, int forced) {
    const int chosen = Prefs::GetInt(key, -1);
    if (chosen >= 0) return chosen;
    std::vector<int> list;
    for (int id = first; id <= last; ++id) list.insert(list.end(), static_cast<size_t>(Usable(id)), id);
    int row = -1;
    // The forced row wins only while it still has a usable amount; a forced value of 0 means there
    // is none.
    if (forced > 0 && std::find(list.begin(), list.end(), forced) != list.end()) {
        row = forced;
    } else if (list.empty()) {
        row = Usable(kFallbackRow) > 0 ? kFallbackRow : -1;
    } else {
        // Repeats in the list act as weights: amounts 2 and 1 make three entries, so the first row
        // has two chances in three.
        row = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    // If nothing was usable, the -1 stored here reads as no choice and the next call draws again.
    Prefs::SetInt(key, row);
    return row;
}

int LuckyDrawCtrl::GetLHJRewardID() { return ChooseRow(KeyDef::LHJ_LAST_REWARD_ID, kLhjFirst, kLhjLast, kLhjForced); }
int LuckyDrawCtrl::GetZZPRewardID() { return ChooseRow(KeyDef::ZZP_LAST_REWARD_ID, kZzpFirst, kZzpLast, 0); }
void LuckyDrawCtrl::ClearLHJRewardID() { Prefs::SetInt(KeyDef::LHJ_LAST_REWARD_ID, -1); }
void LuckyDrawCtrl::ClearZZPRewardID() { Prefs::SetInt(KeyDef::ZZP_LAST_REWARD_ID, -1); }
void LuckyDrawCtrl::ResetLHJGameCount() { Prefs::SetInt(KeyDef::LHJ_GAME_COUNT, kDailyPlays); }
void LuckyDrawCtrl::ResetZZPGameCount() { Prefs::SetInt(KeyDef::ZZP_GAME_COUNT, kDailyPlays); }
void LuckyDrawCtrl::UseLHJGameCount() { Prefs::SetInt(KeyDef::LHJ_GAME_COUNT, GetLHJGameCount() - 1); }
void LuckyDrawCtrl::UseZZPGameCount() { Prefs::SetInt(KeyDef::ZZP_GAME_COUNT, GetZZPGameCount() - 1); }
int LuckyDrawCtrl::GetLHJGameCount() const { return Prefs::GetInt(KeyDef::LHJ_GAME_COUNT, kDailyPlays); }
int LuckyDrawCtrl::GetZZPGameCount() const { return Prefs::GetInt(KeyDef::ZZP_GAME_COUNT, kDailyPlays); }
bool LuckyDrawCtrl::IsLHJWatchAd(int restAmount) { return restAmount == 2 || restAmount == 5 || restAmount == 8; }
bool LuckyDrawCtrl::IsZZPWatchAd(int restAmount) { return IsLHJWatchAd(restAmount); }

// Picks the game first and checks it afterwards. A spent game gives -1 even when another could
// still be played, so callers must expect it.
int LuckyDrawCtrl::GetRandomGameType() {
    switch (engine::Random::Range(0, 3)) {
        case 0:
            return GetLHJGameCount() > 0 ? 0 : -1;
        case 1:
            return GetZZPGameCount() > 0 ? 1 : -1;
        default:
            return IsHasGGkAmount() ? 2 : -1;
    }
}
