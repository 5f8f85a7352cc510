/*
 * Fills the advertising settings that AdCtrl later hands to the plug-in wrapper. LoadSettings
 * reads the file once and takes each name through ReadText, which prefers the environment to the
 * file and leaves the default to its caller. A value of the wrong form ends in an exception built
 * by Bad, whose text names the setting and the file but not the value.
 */
#include "ads/AdsHelper.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/engine/SettingsFile.h"

namespace {

std::runtime_error Bad(const std::filesystem::path& file, const char* name, const std::string& problem) {
    return std::runtime_error(std::string("setting \"") + name + "\" (environment or settings file \"" + file.string() +
                              "\"): " + problem);
}

std::optional<std::string> ReadText(const nlohmann::json& settings, const std::filesystem::path& file,
                                    const char* name) {
    // A variable that is set but empty counts as absent, so the file or the default still applies.
    if (const char* fromEnvironment = std::getenv(name); fromEnvironment && *fromEnvironment) return fromEnvironment;
    auto found = settings.find(name);
    if (found == settings.end()) return std::nullopt;
    if (!found->is_string()) throw Bad(file, name, "must be a string");
    return found->get<std::string>();
}

}  // namespace

bool AdsHelper::IsUnitId(const std::string& text) {
    return text.size() == kUnitLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

void AdsHelper::LoadSettings(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kSettingsFileName;
    const nlohmann::json settings = engine::SettingsFile::Read(file);
    SDK_KEY = ReadText(settings, file, kSdkKeySetting).value_or("");
    const std::pair<const char*, std::pair<std::string*, const char*>> units[] = {
        {kBannerUnitSetting, {&BANNER_UNIT, kTestBannerUnit}},
        {kInterstitialUnitSetting, {&INTERSTITIAL_UNIT, kTestInterstitialUnit}},
        {kRewardedUnitSetting, {&REWARDED_UNIT, kTestRewardedUnit}},
    };
    for (const auto& [name, target] : units) {
        // Units are checked and stored one at a time: a bad rewarded id throws after the key, the
        // banner and the interstitial have already been replaced. The test defaults go through the
        // same check.
        const std::string value = ReadText(settings, file, name).value_or(target.second);
        if (!IsUnitId(value)) throw Bad(file, name, "must be 16 lower-case hexadecimal digits");
        *target.first = value;
    }
}
