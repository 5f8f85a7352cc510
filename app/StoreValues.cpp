/*
 * Turns outside text or JSON into a typed store value. Both converters pick the type the same way:
 * the key tables first, then the value now in the store, and failing both, the shape of the input.
 * The input must then fit that type, or Mismatch throws with the key and the offending value in
 * its message. Nothing here writes to a store, so the caller decides when to save the result.
 */
#include "app/StoreValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace app {

namespace {

using Value = engine::KeyValueStore::Value;

// The game's keys with fixed names, and the families of keys named by a prefix and a
// number (a row, a skin, a card).
constexpr std::array<std::pair<const char*, StoreValueType>, 45> kKeys{{
    {"level", StoreValueType::Int},
    {"score", StoreValueType::Int},
    {"game_version", StoreValueType::Int},
    {"reward_pass_level", StoreValueType::Int},
    {"reward_pass_level_lastID", StoreValueType::Int},
    {"levellock_level", StoreValueType::Int},
    {"ABplan", StoreValueType::Int},
    {"game_recommand", StoreValueType::Int},
    {"SoundState", StoreValueType::Int},
    {"MusicState", StoreValueType::Int},
    {"comentgrade", StoreValueType::Int},
    {"rating_show_count", StoreValueType::Int},
    {"newbie_show", StoreValueType::Int},
    {"first_reward", StoreValueType::Int},
    {"first_only_reward2", StoreValueType::Int},
    {"player_cur_tili", StoreValueType::Int},
    {"last_tili_refresh_time", StoreValueType::String},
    {"key_item_amount", StoreValueType::Int},
    {"key_max_level", StoreValueType::Int},
    {"money_treasure_box_lv", StoreValueType::Int},
    {"login_days", StoreValueType::Int},
    {"task_star_amount", StoreValueType::Int},
    {"s_TodayFinishLevel", StoreValueType::Int},
    {"s_TodayFirstLevelReward", StoreValueType::Int},
    {"s_TodayFirstTreasureReward", StoreValueType::Int},
    {"myskin_select", StoreValueType::Int},
    {"selected_skin", StoreValueType::String},
    {"lhj_game_count", StoreValueType::Int},
    {"lhj_last_reward_id", StoreValueType::Int},
    {"zzp_game_count", StoreValueType::Int},
    {"zzp_last_reward_id", StoreValueType::Int},
    {"ggk_today_use_count", StoreValueType::Int},
    {"ggk_deal_pending", StoreValueType::Int},
    {"ggk_theme_order", StoreValueType::String},
    {"grant_queue", StoreValueType::String},
    {"grant_next_id", StoreValueType::Int},
    {"open_box_grid", StoreValueType::String},
    {"BonanzaSDK.LocalBonanzaCoin", StoreValueType::Int},
    {"BonanzaSDK.LocalBonanzaCash", StoreValueType::String},
    {"BonanzaSDK.LocalBonanzaCountry", StoreValueType::String},
    {"BonanzaSDK.LocalBonanzaCurrencyFlag", StoreValueType::String},
    {"last_utc_time", StoreValueType::String},
    {"CompanySDK.IsNewUser", StoreValueType::Int},
    {"CompanySDK.LastUpload19Time", StoreValueType::Int},
    {"CompanySDK.LastFectchTime", StoreValueType::Int},
}};

// The array size must match the rows: a spare element would hold a null prefix, and
// KnownStoreKeyType builds a std::string from each.
constexpr std::array<std::pair<const char*, StoreValueType>, 6> kNumberedKeys{{
    {"BonuItem_", StoreValueType::Int},
    {"myskin_", StoreValueType::Int},
    {"task_reward_", StoreValueType::Int},
    {"ggk_is_used_", StoreValueType::Int},
    {"life_reward_pool_count_", StoreValueType::Int},
    {"today_reward_pool_count_", StoreValueType::Int},
}};

// Empty text is refused, so a bare prefix such as "myskin_" does not count as a numbered key.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// These phrases are read in both halves of the Mismatch message, after "holds" and after "is not".
const char* TypeName(StoreValueType type) {
    switch (type) {
        case StoreValueType::Int:
            return "a whole number";
        case StoreValueType::Float:
            return "a number";
        case StoreValueType::String:
            return "text";
    }
    return "";
}

StoreValueType TypeOf(const Value& value) {
    if (std::holds_alternative<int32_t>(value)) return StoreValueType::Int;
    if (std::holds_alternative<float>(value)) return StoreValueType::Float;
    return StoreValueType::String;
}

// from_chars skips no spaces and takes no leading plus, and the end check demands that the whole
// text was used. "12" gives 12, while "12a", "+5" and the out-of-range "3000000000" give nothing.
std::optional<int32_t> WholeFromText(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// from_chars also reads "inf" and "nan", which the isfinite test turns away; "1e3" is accepted as
// 1000.
std::optional<float> NumberFromText(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Being noreturn lets a switch case end with this call without falling into the next one.
[[noreturn]] void Mismatch(const std::string& key, StoreValueType type, const std::string& given) {
    throw StoreValueError("\"" + key + "\" holds " + TypeName(type) + "; " + given + " is not " + TypeName(type));
}

}  // namespace

std::optional<StoreValueType> KnownStoreKeyType(const std::string& key) {
    for (const auto& [name, type] : kKeys) {
        if (key == name) return type;
    }
    for (const auto& [prefix, type] : kNumberedKeys) {
        const std::string start = prefix;
        // The strict size test leaves at least one character for the number, so "task_reward_12"
        // matches and "task_reward_x" fails on its digits.
        if (key.size() > start.size() && key.compare(0, start.size(), start) == 0 &&
            AllDigits(key.substr(start.size()))) {
            return type;
        }
    }
    return std::nullopt;
}

Value StoreValueFromText(const std::string& key, const std::string& text, const std::optional<Value>& current) {
    std::optional<StoreValueType> type = KnownStoreKeyType(key);
    if (!type && current) type = TypeOf(*current);
    if (!type) {
        // Whole numbers are tried first, since "7" would also parse as a float. For an unknown new
        // key "7" becomes an int, "7.5" a float and "7a" text; "3000000000" exceeds int32 and ends
        // up a float.
        if (const auto whole = WholeFromText(text)) return *whole;
        if (const auto number = NumberFromText(text)) return *number;
        return text;
    }
    const std::string quoted = "\"" + text + "\"";
    switch (*type) {
        case StoreValueType::Int:
            if (const auto whole = WholeFromText(text)) return *whole;
            Mismatch(key, *type, quoted);
        case StoreValueType::Float:
            if (const auto number = NumberFromText(text)) return *number;
            Mismatch(key, *type, quoted);
        case StoreValueType::String:
            // Any text fits, digits included: "5" under a text key stays text.
            return text;
    }
    return text;
}

Value StoreValueFromJson(const std::string& key, const nlohmann::json& value, const std::optional<Value>& current) {
    std::optional<StoreValueType> type = KnownStoreKeyType(key);
    if (!type && current) type = TypeOf(*current);
    if (!type) {
        // Here the JSON type decides, not the size of the number: 3000000000 counts as Int and is
        // refused below, where the text version would take it as a float.
        if (value.is_boolean() || value.is_number_integer())
            type = StoreValueType::Int;
        else if (value.is_number_float())
            type = StoreValueType::Float;
        else if (value.is_string())
            type = StoreValueType::String;
        else
            throw StoreValueError("\"" + key + "\": " + value.dump() + " is not a number or text");
    }
    switch (*type) {
        case StoreValueType::Int:
            if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
            if (value.is_number_integer()) {
                // Read as 64 bits first so that the range can be checked before narrowing to
                // int32.
                const auto whole = value.get<int64_t>();
                if (whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()) {
                    return static_cast<int32_t>(whole);
                }
            }
            break;
        case StoreValueType::Float:
            // Whole JSON numbers fit a Float key too, so 3 becomes 3.0.
            if (value.is_number() && std::isfinite(value.get<double>())) return static_cast<float>(value.get<double>());
            break;
        case StoreValueType::String:
            if (value.is_string()) return value.get<std::string>();
            break;
    }
    // A fitting value has returned inside the switch; each break leads here.
    Mismatch(key, *type, value.dump());
}

std::string StoreValueText(const Value& value) {
    if (const auto* whole = std::get_if<int32_t>(&value)) return std::to_string(*whole);
    if (const auto* number = std::get_if<float>(&value)) {
        // to_chars writes the shortest digits that read back as the same float, 0.1 rather than
        // 0.100000001, and adds no terminator, so result.ptr marks the end.
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, *number);
        return std::string(text, result.ptr);
    }
    return nlohmann::json(std::get<std::string>(value)).dump();
}

}  // namespace app
