#include <gtest/gtest.h>

#include "platform/clock/TamperResistantClock.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/KeyValueStore.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST(TamperResistantClockTest, NeverGoesBackAcrossRunsAndPrefersTheTrustedSource) {
    testsupport::TempFolder data;
    const auto file = data.path() / "store.sqlite";
    const DateTime evening = DateTime::FromParts(2026, 5, 1, 20, 0, 0, DateTimeKind::Local);
    {
        KeyValueStore store(file);
        DeviceClock::Set(evening);
        EXPECT_EQ(TamperResistantClock::Now(store), evening);
    }
    {
        // A later run with the device clock set back a day reads the largest time seen.
        KeyValueStore store(file);
        DeviceClock::Set(evening.AddDays(-1));
        EXPECT_EQ(TamperResistantClock::Now(store), evening);
        DeviceClock::Set(evening.AddSeconds(60));
        EXPECT_EQ(TamperResistantClock::Now(store), evening.AddSeconds(60));

        // Moving the device clock forward gains nothing while network time is known.
        const DateTime networkUtc(
            evening.AddSeconds(120 - static_cast<double>(DeviceClock::UtcOffsetSeconds())).Ticks(), DateTimeKind::Utc);
        TamperResistantClock::SetTrustedUtcSource([&] { return std::optional<DateTime>(networkUtc); });
        DeviceClock::Set(evening.AddDays(3));
        EXPECT_EQ(TamperResistantClock::Now(store), evening.AddSeconds(120));
        TamperResistantClock::SetTrustedUtcSource(nullptr);
    }
    DeviceClock::UseSystemClock();
}
