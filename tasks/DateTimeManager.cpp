/*
 * Keeps a base UTC second together with the real-time reading taken when it was accepted, and
 * computes the current time as that base plus the real time elapsed since. Start builds the single
 * instance, and Init either sends two requests or settles at once on the device clock. Both routes
 * end in OnTimeFetched, which accepts one value, passes it through LimitUtcTime and then triggers
 * the event. LimitUtcTime ties runs together by comparing each candidate with the running clock
 * and the stored value, so a call that looks like a plain read may also write the store.
 */
#include "tasks/DateTimeManager.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "foundation/Log.h"
#include "platform/clock/TamperResistantClock.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/KeyValueStore.h"
#include "tasks/TextDownloader.h"

namespace tasks {

namespace {
// 9999-12-31 23:59:59.9999999, the last tick of the calendar.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// The whole text must be one number: "12x", an empty string, a leading space or a value beyond 64
// bits gives nullopt instead of a partial result.
std::optional<int64_t> ParseInteger(std::string_view text) {
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

engine::KeyValueStore* Store() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine && engine->hasStore() ? &engine->store() : nullptr;
}

// Does no bounds check, so the caller must make sure that from + count lies within the text.
bool Digits(std::string_view text, size_t from, size_t count, int& value) {
    value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

namespace {
// Owns the instance, while sInstance is a plain pointer to the same object; Start and Stop must
// change both together.
std::unique_ptr<DateTimeManager>& TheManager() {
    static std::unique_ptr<DateTimeManager> manager;
    return manager;
}
}  // namespace

DateTimeManager& DateTimeManager::Start() {
    auto& instance = TheManager();
    if (!instance) {
        // Made before it starts, so handlers called during start-up can reach it.
        instance.reset(new DateTimeManager());
        sInstance = instance.get();
        instance->Init();
    }
    return *instance;
}

void DateTimeManager::Stop() {
    // The installed source captures the instance, so it is taken out before the instance is
    // destroyed.
    if (sInstance) engine::TamperResistantClock::SetTrustedUtcSource(nullptr);
    sInstance = nullptr;
    TheManager().reset();
}

void DateTimeManager::ResetStatics() {
    Stop();
    WORLD_TIME_API = kDefaultWorldTimeApi;
    WORLD_CLOCK_API = kDefaultWorldClockApi;
    SERVER_ENABLE = false;
    sDbg = false;
}

void DateTimeManager::Init() {
    // Only a time service's answer is trusted over the device clock; the device-clock
    // fallback would add nothing but a second clock that ignores a simulated device time.
    engine::TamperResistantClock::SetTrustedUtcSource([this]() -> std::optional<engine::DateTime> {
        if (!IsTimeFromServer()) return std::nullopt;
        return GetUniversalTime();
    });
    if (SERVER_ENABLE) {
        RequestServer(WORLD_TIME_API, &ParseWorldTimeAnswer, "DateTimeManager.FetchTimeFromWorldTimeApi: ");
        RequestServer(WORLD_CLOCK_API, &ParseWorldClockAnswer, "DateTimeManager.FetchTimeFromWorldClockApi: ");
    } else {
        // The value has already been through the guard here and goes through it again in
        // OnTimeFetched, which is harmless because the guard returns at least what it stored.
        OnTimeFetched(GetLocalUtcTime());
    }
    EventDispatcher<>::AddOnClear(nullptr, EventDispatcher<>::Func(&DateTimeManager::OnDispatcherClear));
}

// Called for its side effect: GetLocalUtcTime pushes the present time through the guard, which
// saves it for the next run. The result is not needed.
void DateTimeManager::OnDispatcherClear() {
    if (sInstance) sInstance->GetLocalUtcTime();
}

double DateTimeManager::RealTime() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? engine->realtimeSinceStartup() : 0.0;
}

void DateTimeManager::RequestServer(const std::string& url, Parser parser, const char* logPrefix) {
    if (IsTimeFetched()) return;
    // Counts the requests still open, so that OnTimeFetched can tell the last failure from an
    // earlier one.
    ++mServerVisitCount;
    TextDownloader::DownloadText(
        url,
        [this, parser, logPrefix](std::optional<std::string> text) {
            int64_t value = text ? parser(*text) : 0;
            // Zero is the one mark of failure from here on, whether the download gave no text, the
            // parser found nothing or the time was out of bounds.
            if (!IsValidUnixTime(value)) value = 0;
            if (sDbg) Log::printc(std::string(logPrefix) + text.value_or("") + " -> " + std::to_string(value));
            // Set before OnTimeFetched, because that call triggers the event and its handlers may
            // ask IsTimeFromServer.
            if (value > 0 && !IsTimeFetched()) mFromServer = true;
            OnTimeFetched(value);
        },
        SERVER_TIMEOUT);
}

void DateTimeManager::OnTimeFetched(int64_t unixTime) {
    if (IsTimeFetched()) return;  // the slower answer
    if (unixTime <= 0) {
        // With two requests open, the first failure takes the count from 2 to 1 and only returns;
        // the second finds 1 and falls back to the device clock. The nested call cannot repeat the
        // fallback, since the count is 0 by then.
        if (mServerVisitCount-- == 1) {
            if (sDbg) Log::printc("DateTimeManager: all server failed, use local UTC time instead.");
            OnTimeFetched(GetLocalUtcTime());
        }
        return;
    }
    // The base and its real-time reading are all in place before the trigger, so a handler can
    // already ask for the current time.
    const int64_t limited = LimitUtcTime(unixTime);
    mUnixTime = limited;
    mUtcTime = engine::DateTime::FromUnixSeconds(limited, engine::DateTimeKind::Utc);
    mStartUpSeconds = RealTime();
    if (sDbg) Log::printc("DateTimeManager.OnTimeFetched: utc time=" + mUtcTime.ToIsoString());
    EventDispatcher<engine::DateTime>::Trigger(EVENT_TIME_FETCHED, mUtcTime);
}

int64_t DateTimeManager::GetUtcSeconds() const {
    if (mUnixTime <= 0) return 0;
    // Rounds the elapsed time down to whole seconds: a base of 1700000000 taken at 2.5 and read at
    // 5.2 gives 1700000002.
    return mUnixTime + static_cast<int64_t>(std::floor(RealTime() - mStartUpSeconds));
}

engine::DateTime DateTimeManager::GetUniversalTime() const {
    if (!IsTimeFetched()) return ZERO_TIME;
    return mUtcTime.AddSeconds(RealTime() - mStartUpSeconds);
}

int64_t DateTimeManager::GetLocalUtcTime() {
    const double device = engine::DeviceClock::UtcNow().UnixSeconds();
    return LimitUtcTime(static_cast<int64_t>(std::floor(device)));
}

int64_t DateTimeManager::ReadLastUtcTime() const {
    engine::KeyValueStore* store = Store();
    if (!store) return 0;
    const std::optional<int64_t> stored = ParseInteger(store->GetString(KEY_LAST_UTC_TIME, "0"));
    // A nonsense value (written by a faulty clock) would hold every later run hostage.
    return stored && IsValidUnixTime(*stored) ? *stored : 0;
}

int64_t DateTimeManager::LimitUtcTime(int64_t unixTime) {
    // The larger of the proposed time and the running clock is compared with the stored one. If
    // 1700000100 is stored and the device says 1700000000, the result is 1700000100 and nothing is
    // written. A candidate outside the valid bounds can be returned but is not stored, so it
    // cannot affect later runs.
    const int64_t candidate = std::max(unixTime, GetUtcSeconds());
    const int64_t stored = ReadLastUtcTime();
    if (stored >= candidate) return stored;
    engine::KeyValueStore* store = Store();
    if (store && IsValidUnixTime(candidate)) store->SetString(KEY_LAST_UTC_TIME, std::to_string(candidate));
    return candidate;
}

void DateTimeManager::AddOnTimeFetchedListener(const void* go, TimeFetchedFunc callback) {
    EventDispatcher<engine::DateTime>::Add(EVENT_TIME_FETCHED, go, std::move(callback));
}

bool DateTimeManager::IsValidUnixTime(int64_t unixTime) {
    return unixTime >= kEarliestValidUnixTime && unixTime <= kLatestValidUnixTime;
}

// Text that is not a number, or a tick count outside the calendar, becomes tick 0, which IsExpired
// treats as expired.
engine::DateTime DateTimeManager::FromTickString(const std::string& s, bool utc) {
    const std::optional<int64_t> ticks = ParseInteger(s);
    const int64_t value = ticks && *ticks >= 0 && *ticks <= kMaxTicks ? *ticks : 0;
    return engine::DateTime(value, utc ? engine::DateTimeKind::Utc : engine::DateTimeKind::Local);
}

bool DateTimeManager::IsExpired(engine::DateTime baseTime, engine::DateTime curTime, double days) {
    if (baseTime.Ticks() <= 0) return true;
    // The comparison is strict: with days = 1, a moment exactly 24 hours after the base is not yet
    // expired.
    return baseTime.AddDays(days) < curTime;
}

int64_t DateTimeManager::ParseWorldTimeAnswer(std::string_view text) {
    const nlohmann::json answer = engine::JsonText::ParseOrDiscard(text);
    if (!answer.is_object()) return 0;
    const auto field = answer.find("unixtime");
    if (field == answer.end()) return 0;
    // The JSON library also reports unsigned numbers as integers, so the signed case is separated
    // first; an unsigned value too large for int64_t then yields 0 instead of wrapping negative.
    if (field->is_number_integer() && !field->is_number_unsigned()) return field->get<int64_t>();
    if (field->is_number_unsigned()) {
        const uint64_t value = field->get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? static_cast<int64_t>(value) : 0;
    }
    if (field->is_string()) return ParseInteger(field->get_ref<const std::string&>()).value_or(0);
    return 0;
}

int64_t DateTimeManager::ParseWorldClockAnswer(std::string_view text) {
    const nlohmann::json answer = engine::JsonText::ParseOrDiscard(text);
    if (!answer.is_object()) return 0;
    const auto field = answer.find("currentDateTime");
    if (field == answer.end() || !field->is_string()) return 0;
    // Exactly "yyyy-MM-ddTHH:mmZ".
    const std::string& when = field->get_ref<const std::string&>();
    // The length check comes first and makes the fixed positions below safe to index.
    if (when.size() != 17 || when[4] != '-' || when[7] != '-' || when[10] != 'T' || when[13] != ':' ||
        when[16] != 'Z') {
        return 0;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!Digits(when, 0, 4, year) || !Digits(when, 5, 2, month) || !Digits(when, 8, 2, day) ||
        !Digits(when, 11, 2, hour) || !Digits(when, 14, 2, minute)) {
        return 0;
    }
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Rejects dates that have the right shape but do not exist, such as 30 February, before
    // FromParts sees them.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59) return 0;
    const engine::DateTime utc =
        engine::DateTime::FromParts(year, month, day, hour, minute, 0, engine::DateTimeKind::Utc);
    // Ticks since the Unix epoch divided down to seconds: "1970-01-02T00:00Z" gives 86400. The
    // answer carries no seconds, so the result is the start of the minute.
    return (utc.Ticks() - engine::DateTime::kUnixEpochTicks) / engine::DateTime::kTicksPerSecond;
}

}  // namespace tasks
