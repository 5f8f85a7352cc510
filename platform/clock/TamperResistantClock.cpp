/*
 * Gives a local time that does not fall below the latest one saved in the store. The time comes
 * from the set UTC source, shifted by the device's offset, or from the device clock when there is
 * no source or no answer. A later time is saved as the new mark; an earlier one is answered with
 * the mark.
 */
#include "platform/clock/TamperResistantClock.h"

#include <charconv>
#include <string>

#include "platform/engine/DeviceClock.h"
#include "platform/engine/KeyValueStore.h"

namespace engine {

namespace {
std::function<std::optional<DateTime>()>& TrustedSource() {
    static std::function<std::optional<DateTime>()> source;
    return source;
}

int64_t ReadTicks(const std::string& text) {
    int64_t ticks = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Unreadable, overflowing or negative text counts as 0, meaning no mark yet.
    return result.ec == std::errc() && ticks > 0 ? ticks : 0;
}
}  // namespace

void TamperResistantClock::SetTrustedUtcSource(std::function<std::optional<DateTime>()> source) {
    TrustedSource() = std::move(source);
}

DateTime TamperResistantClock::Now(KeyValueStore& store) {
    DateTime local = DeviceClock::Now();
    if (const auto& source = TrustedSource()) {
        if (const std::optional<DateTime> utc = source()) {
            local = DateTime(utc->AddSeconds(static_cast<double>(DeviceClock::UtcOffsetSeconds())).Ticks(),
                             DateTimeKind::Local);
        }
    }
    const int64_t maxSeen = ReadTicks(store.GetString(kMaxSeenKey, "0"));
    if (local.Ticks() < maxSeen) return DateTime(maxSeen, DateTimeKind::Local);
    if (local.Ticks() != maxSeen) store.SetString(kMaxSeenKey, std::to_string(local.Ticks()));
    return local;
}

}  // namespace engine
