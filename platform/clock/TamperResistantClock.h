#pragma once
// The local date and time the progress stores trust. It never goes backwards across
// runs: the largest local time seen is kept in the persistent store, so setting the
// device clock back gives no new game day. When a trusted UTC source is known (network
// time), it replaces the device clock, so setting the clock forward gains nothing.
#include <functional>
#include <optional>

#include "platform/engine/DateTime.h"

namespace engine {

class KeyValueStore;

class TamperResistantClock {
public:
    // Persisted key holding the largest local time seen, as decimal ticks.
    static constexpr const char* kMaxSeenKey = "clock_max_seen_ticks";

    // Local now: the trusted source when it answers, else the device clock; never below
    // the largest value seen before. Records the value in the store.
    static DateTime Now(KeyValueStore& store);
    // A trusted UTC time, or nullopt while none is known.
    static void SetTrustedUtcSource(std::function<std::optional<DateTime>()> source);
};

}  // namespace engine
