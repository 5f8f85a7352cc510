/*
 * Rebuilds the day's play and grant counts from the keys the game left in its store; a missing
 * file gives all zeros.
 */
#include "app/LuckyDrawDay.h"

#include <string>

#include "economy/LDDataCtrl.h"
#include "economy/PersistedFormats.h"
#include "luckydraw/KeyDef.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "platform/engine/KeyValueStore.h"

namespace app {

LuckyDrawDay LuckyDrawDay::Read(const std::filesystem::path& storeFile) {
    LuckyDrawDay day;
    if (!std::filesystem::exists(storeFile)) return day;
    engine::KeyValueStore store(storeFile);
    // The store holds plays left, so 7 left of 10 would mean 3 played; a missing key means none
    // played.
    day.slotPlays = LuckyDrawCtrl::kDailyPlays - store.GetInt(KeyDef::LHJ_GAME_COUNT, LuckyDrawCtrl::kDailyPlays);
    day.wheelPlays = LuckyDrawCtrl::kDailyPlays - store.GetInt(KeyDef::ZZP_GAME_COUNT, LuckyDrawCtrl::kDailyPlays);
    const size_t cards = PersistedFormats::StringToList(store.GetString(KeyDef::GGK_REWARD_LIST, "")).size();
    // Cards are numbered from 1, and only a flag of exactly 1 counts.
    for (size_t n = 1; n <= cards; ++n)
        day.scratchPlays += store.GetInt(KeyDef::GGK_IS_USED + std::to_string(n), 0) == 1;
    for (int id = LDDataCtrl::startPoolIndex; id <= LDDataCtrl::endPoolIndex; ++id) {
        const int count = store.GetInt(KeyDef::LD_TODAY_REWARD_POOL_COUNT + std::to_string(id), 0);
        // Rows without grants stay out of the map.
        if (count > 0) day.grantsByRow[id] = count;
    }
    return day;
}

}  // namespace app
