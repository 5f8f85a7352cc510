#pragma once
// What the device's own clock reads, local and UTC. By default it is the system clock;
// a run may start it at a given local time (--now), and a headless run then advances
// it with game time, so a simulated minute is a clock minute. Tests set it directly.
#include <functional>

#include "platform/engine/DateTime.h"

namespace engine {

class DeviceClock {
public:
    static DateTime Now();  // local
    static DateTime UtcNow();
    // Local time minus UTC, in seconds, as the system reports it (0 when pinned).
    static int64_t UtcOffsetSeconds();

    // Reads `start` at game time 0 and advances with the game clock given.
    static void StartAt(DateTime localStart, std::function<double()> gameSeconds);
    // Pins the clock to fixed local values (tests): Set(t) then Now() == t.
    static void Set(DateTime local);
    // Back to the system clock.
    static void UseSystemClock();
};

}  // namespace engine
