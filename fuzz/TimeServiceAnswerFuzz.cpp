// Time-service answers arrive from the network: reading any bytes as either service's
// answer must never crash, and a readable world-clock time must be a whole minute that
// reads back the same when written again. (Range checks happen after parsing.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tasks/DateTimeManager.h"

using tasks::DateTimeManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    DateTimeManager::ParseWorldTimeAnswer(text);

    const int64_t clock = DateTimeManager::ParseWorldClockAnswer(text);
    if (clock != 0) {
        if (clock % 60 != 0) std::abort();
        const engine::DateTime utc = engine::DateTime::FromUnixSeconds(clock, engine::DateTimeKind::Utc);
        const std::string iso = utc.ToIsoString();  // yyyy-MM-ddTHH:mm:ss
        const std::string again = R"({"currentDateTime":")" + iso.substr(0, 16) + R"(Z"})";
        if (DateTimeManager::ParseWorldClockAnswer(again) != clock) std::abort();
    }
    return 0;
}
