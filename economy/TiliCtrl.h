#pragma once
// Stamina rules for new installs: one point spent when play starts, 10 points back per
// full hour below the maximum (one hour paid per look, minutes of the unfinished hour
// carried over), all on the tamper-resistant clock.
#include <cstdint>
#include <functional>

class TiliCtrl {
public:
    static constexpr int TiliMax = 30;
    static constexpr int kRefillPoints = 10;
    static constexpr const char* kRefreshTimeKey = "last_tili_refresh_time";
    static constexpr int64_t kTicksPerMinute = 600'000'000;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

    // Shows a stamina change on the main menu (negative: spent); set by the menu while
    // it exists. A positive change also redraws the menu's stamina display.
    inline static std::function<void(int change)> s_ShowTiliChange;

    // Spends one point; at the maximum, the refill clock starts now.
    static void UseTili();
    // The refill due now (0 to 10), moving the refill clock; the caller adds it.
    static int TryAddTili();
    // The stored refill clock in ticks, 0 when it has not started.
    static int64_t GetLastTime();
    // Whole seconds until the refill clock's next full hour, 0 or more.
    static int GetRewardLeftTime();

private:
    static void SaveLastTime(int64_t ticks);
};
