/*
 * Builds an AdsConfig from parsed JSON, starting from the struct's defaults and overwriting only
 * the keys that are present. Each section is first checked for unknown keys, then each value for
 * its type and range. Every problem goes through Fail, which throws, so a caller gets either a
 * complete configuration or an exception, not a half-read one.
 */
#include "platform/adsplugin/AdsConfig.h"

#include <cstdint>
#include <set>
#include <stdexcept>

namespace adsplugin {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& name, const std::string& problem) {
    throw std::runtime_error("host config " + source + ": \"" + name + "\" " + problem);
}

// `known` holds bare key names; `prefix` only builds the full path for the message, such as
// "ads.banner" plus "fill_rate".
void CheckKeys(const json& object, const std::set<std::string>& known, const std::string& source,
               const std::string& prefix) {
    for (const auto& [key, value] : object.items()) {
        if (!known.count(key)) Fail(source, prefix + "." + key, "is not a known key");
    }
}

double Number(const json& value, const std::string& source, const std::string& name, double low, double high) {
    if (!value.is_number()) Fail(source, name, "must be a number");
    const double number = value.get<double>();
    if (number < low || number > high) {
        // The upper bound picks the wording: seconds pass kAny as `high`, so -1 is reported as
        // negative, while a rate has `high` 1, so 1.5 is reported as outside 0 to 1.
        Fail(source, name, high >= 1e300 ? "must not be negative" : "must be between 0 and 1");
    }
    return number;
}

void ReadUnit(const json& section, const char* kind, UnitBehaviour& unit, const std::string& source) {
    auto found = section.find(kind);
    // A missing kind is not an error; `unit` keeps the values it came in with.
    if (found == section.end()) return;
    const std::string prefix = std::string(AdsConfig::kSection) + "." + kind;
    if (!found->is_object()) Fail(source, prefix, "must be an object");
    std::set<std::string> known{"load_seconds", "fill_rate", "error_code"};
    const std::string name(kind);
    // The allowed keys grow with the kind, so "show_seconds" under "banner" is rejected as unknown
    // instead of being silently ignored.
    if (name != "banner") known.insert({"show_seconds", "display_fail_rate"});
    if (name == "rewarded") known.insert("reward_after_close_seconds");
    CheckKeys(*found, known, source, prefix);
    constexpr double kAny = 1e308;
    for (const auto& [key, value] : found->items()) {
        const std::string full = prefix + "." + key;
        if (key == "load_seconds") unit.loadSeconds = Number(value, source, full, 0, kAny);
        if (key == "fill_rate") unit.fillRate = Number(value, source, full, 0, 1);
        if (key == "show_seconds") unit.showSeconds = Number(value, source, full, 0, kAny);
        if (key == "display_fail_rate") unit.displayFailRate = Number(value, source, full, 0, 1);
        if (key == "reward_after_close_seconds") unit.rewardAfterCloseSeconds = Number(value, source, full, 0, kAny);
        if (key == "error_code") {
            if (!value.is_number_integer()) Fail(source, full, "must be an integer");
            // Read wide first so that the range can be tested before narrowing: 3000000000 fails
            // here, where a direct cast to int would change its value.
            const auto wide = value.get<int64_t>();
            if (wide < INT32_MIN || wide > INT32_MAX) Fail(source, full, "is out of the int range");
            unit.errorCode = static_cast<int>(wide);
        }
    }
}

}  // namespace

AdsConfig AdsConfig::FromHostConfig(const json& root, const std::string& source) {
    AdsConfig config;
    auto found = root.find(kSection);
    if (found == root.end()) return config;
    if (!found->is_object()) Fail(source, kSection, "must be an object");
    CheckKeys(*found, {"user", "banner", "interstitial", "rewarded"}, source, kSection);
    if (auto user = found->find("user"); user != found->end()) {
        if (*user == "watch") {
            config.user = UserPolicy::Watch;
        } else if (*user == "close_early") {
            config.user = UserPolicy::CloseEarly;
        } else {
            // A value that is not a string also ends up here, because it compares unequal to both
            // names.
            Fail(source, std::string(kSection) + ".user", "must be \"watch\" or \"close_early\"");
        }
    }
    ReadUnit(*found, "banner", config.banner, source);
    ReadUnit(*found, "interstitial", config.interstitial, source);
    ReadUnit(*found, "rewarded", config.rewarded, source);
    return config;
}

}  // namespace adsplugin
