/*
 * Keeps one stored timestamp, the refill clock, in ticks, and derives both refill and countdown
 * from it. Spending from a full count starts the clock and a refill moves it on; the points
 * themselves live in PropCtrl.
 */
#include "economy/TiliCtrl.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "economy/PropCtrl.h"
#include "foundation/Log.h"
#include "platform/engine/Prefs.h"

void TiliCtrl::UseTili() {
    // Tested before the point is taken; spending at 29 leaves the running hour alone.
    if (PropCtrl::s_CurTili == TiliMax) SaveLastTime(PropCtrl::Now().Ticks());
    PropCtrl::AddTili(-1);
    if (s_ShowTiliChange) s_ShowTiliChange(-1);
}

int TiliCtrl::TryAddTili() {
    const int64_t last = GetLastTime();
    if (PropCtrl::s_CurTili >= TiliMax || last == 0) return 0;
    const int64_t now = PropCtrl::Now().Ticks();
    const int64_t elapsed = now - last;
    const int64_t minutes = elapsed / kTicksPerMinute;
    Log::printc("tili mins", minutes);
    if (elapsed < kTicksPerHour) return 0;
    const int refill = std::min(TiliMax - PropCtrl::s_CurTili, kRefillPoints);
    // Below the maximum the unfinished hour's minutes count towards the next refill.
    const int64_t next = PropCtrl::s_CurTili + refill < TiliMax ? now - (minutes % 60) * kTicksPerMinute : now;
    // After 150 minutes a count of 5 gets 10 points and the clock is set 30 minutes back; a count
    // of 25 gets 5, is full, and the clock is set to now.
    SaveLastTime(next);
    return refill;
}

int64_t TiliCtrl::GetLastTime() {
    const std::string text = engine::Prefs::GetString(kRefreshTimeKey, "");
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be one number: "12x" gives 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || ticks < 0) {
        if (!text.empty()) Log::printc("tili clock unreadable", text);
        return 0;
    }
    return ticks;
}

int TiliCtrl::GetRewardLeftTime() {
    const int64_t left = GetLastTime() + kTicksPerHour - PropCtrl::Now().Ticks();
    // 10,000,000 ticks make a second; a started second is dropped.
    return left > 0 ? static_cast<int>(left / (kTicksPerMinute / 60)) : 0;
}

void TiliCtrl::SaveLastTime(int64_t ticks) { engine::Prefs::SetString(kRefreshTimeKey, std::to_string(ticks)); }
