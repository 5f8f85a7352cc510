/*
 * Converts integer lists and date-times to preference strings and back, with Load and Save pairs
 * that wrap the converters around engine::Prefs. Reading tolerates damage: a bad list piece costs
 * only itself, and a missing or bad time becomes 0 ticks, so callers have no error to handle.
 */
#include "economy/PersistedFormats.h"

#include <charconv>

#include "platform/engine/Console.h"
#include "platform/engine/Prefs.h"

std::string PersistedFormats::ListToString(const std::vector<int>& list) {
    std::string text;
    for (int value : list) text += std::to_string(value) + ";";
    return text;
}

// Order and duplicates are kept. "3;7;" splits into "3", "7" and the empty text after the last
// ";", which is dropped.
std::vector<int> PersistedFormats::StringToList(const std::string& text, const std::string& key) {
    std::vector<int> list;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            int value = 0;
            const auto result = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // from_chars stops at the first odd character and still reports success, so "12a"
            // would read as 12 without the pointer check; overflow shows in ec.
            if (result.ec == std::errc() && result.ptr == piece.data() + piece.size()) {
                list.push_back(value);
            } else {
                engine::Console::Warning("stored list \"" + key + "\" holds a piece that is not a number: \"" + piece +
                                         "\"; skipped");
            }
        }
        start = end + 1;
    }
    return list;
}

std::string PersistedFormats::TimeToString(const engine::DateTime& time) { return std::to_string(time.Ticks()); }

engine::DateTime PersistedFormats::StringToTime(const std::string& text) {
    int64_t ticks = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || ticks < 0) ticks = 0;
    // Only the ticks are stored, so a loaded time is Local whatever kind was saved.
    return engine::DateTime(ticks, engine::DateTimeKind::Local);
}

std::vector<int> PersistedFormats::LoadList(const std::string& key) {
    return StringToList(engine::Prefs::GetString(key, ""), key);
}

void PersistedFormats::SaveList(const std::string& key, const std::vector<int>& list) {
    engine::Prefs::SetString(key, ListToString(list));
}

engine::DateTime PersistedFormats::LoadTime(const std::string& key) {
    return StringToTime(engine::Prefs::GetString(key, "0"));
}

void PersistedFormats::SaveTime(const std::string& key, const engine::DateTime& time) {
    engine::Prefs::SetString(key, TimeToString(time));
}
