#pragma once
// The two text formats the progress stores persist: integer lists ("3;7;") and
// date-times as the decimal text of their tick count ("0" = never).
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

class PersistedFormats {
public:
    static std::string ListToString(const std::vector<int>& list);
    // Splits at ";", skips empty pieces; a piece that is not a 32-bit integer is
    // skipped with a log line naming the key, so one damaged entry cannot stop a start.
    static std::vector<int> StringToList(const std::string& text, const std::string& key = "");
    static std::string TimeToString(const engine::DateTime& time);
    // Unparsable text reads as 0 ticks (never).
    static engine::DateTime StringToTime(const std::string& text);

    static std::vector<int> LoadList(const std::string& key);
    static void SaveList(const std::string& key, const std::vector<int>& list);
    static engine::DateTime LoadTime(const std::string& key);
    static void SaveTime(const std::string& key, const engine::DateTime& time);
};
