#pragma once
// The store keys of the lucky-draw games, and those of the lucky-draw progress store.
class KeyDef {
public:
    static constexpr const char* GGK_THEME_ORDER = "ggk_theme_order";
    static constexpr const char* GGK_REWARD_LIST = "ggk_reward_list";
    static constexpr const char* GGK_ICON_LIST = "ggk_icon_list";
    static constexpr const char* GGK_FACE_LIST = "ggk_face_list";
    static constexpr const char* GGK_IS_USED = "ggk_is_used_";  // + card index + 1
    static constexpr const char* GGK_TODAY_USE_COUNT = "ggk_today_use_count";
    // 1 while a new day's scratch-card deal waits for the open card to close.
    static constexpr const char* GGK_DEAL_PENDING = "ggk_deal_pending";
    static constexpr const char* ZZP_LAST_REWARD_ID = "zzp_last_reward_id";
    static constexpr const char* ZZP_GAME_COUNT = "zzp_game_count";
    static constexpr const char* LHJ_LAST_REWARD_ID = "lhj_last_reward_id";
    static constexpr const char* LHJ_GAME_COUNT = "lhj_game_count";

    static constexpr const char* LD_LAST_LOGIN_TIME = "ld_last_login_time";
    static constexpr const char* LD_LOGIN_DAYS = "ld_login_days";
    static constexpr const char* LD_ACTIVE_REWARD_POOL = "ld_s_ActiveRewardPool";
    static constexpr const char* LD_LAST_REWARD_TIME = "ld_last_reward_Time";
    static constexpr const char* LD_TODAY_REWARD_POOL_COUNT = "ld_today_rewardpool_count";
    static constexpr const char* LD_LIFE_REWARD_POOL_COUNT = "ld_life_rewardpool_count";
};
