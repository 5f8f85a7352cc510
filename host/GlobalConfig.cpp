#include "host/GlobalConfig.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/engine/SettingsFile.h"
#include "tasks/DateTimeManager.h"

namespace {

// Ties a setting's name to the static string it fills; the pointer owns nothing.
struct Secret {
    const char* setting;
    std::string* value;
};

// A setting from the environment, else from the settings file; null when neither has it.
std::optional<nlohmann::json> ReadSetting(const nlohmann::json& settings, const char* name) {
    // A variable that is set but empty counts as absent, so the file is still consulted.
    if (const char* fromEnvironment = std::getenv(name); fromEnvironment && *fromEnvironment) {
        return nlohmann::json(fromEnvironment);
    }
    auto found = settings.find(name);
    if (found == settings.end()) return std::nullopt;
    return *found;
}

std::runtime_error BadSetting(const std::filesystem::path& file, const char* name, const std::string& problem) {
    return std::runtime_error(std::string("setting \"") + name + "\" (environment or settings file \"" + file.string() +
                              "\"): " + problem);
}

}  // namespace

void GlobalConfig::LoadTimeServiceSettings(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kSettingsFileName;
    const nlohmann::json settings = engine::SettingsFile::Read(file);
    if (const auto enable = ReadSetting(settings, kTimeServerEnableSetting)) {
        // Environment values arrive as strings, so text forms are accepted beside a JSON boolean.
        // The match is exact: "True" or a bare number 1 in the file ends in the throw below.
        if (enable->is_boolean()) {
            tasks::DateTimeManager::SERVER_ENABLE = enable->get<bool>();
        } else if (enable->is_string() && (*enable == "1" || *enable == "true")) {
            tasks::DateTimeManager::SERVER_ENABLE = true;
        } else if (enable->is_string() && (*enable == "0" || *enable == "false")) {
            tasks::DateTimeManager::SERVER_ENABLE = false;
        } else {
            throw BadSetting(file, kTimeServerEnableSetting, "must be true or false");
        }
    }
    const std::pair<const char*, std::string*> addresses[] = {
        {kWorldTimeApiSetting, &tasks::DateTimeManager::WORLD_TIME_API},
        {kWorldClockApiSetting, &tasks::DateTimeManager::WORLD_CLOCK_API},
    };
    // Handled in order, so when the second address is bad, the first has already been stored by
    // the time of the throw.
    for (const auto& [name, target] : addresses) {
        const auto address = ReadSetting(settings, name);
        if (!address) continue;
        if (!address->is_string()) throw BadSetting(file, name, "must be a string");
        const std::string& text = address->get_ref<const std::string&>();
        // With position 0, rfind can match only at the very start, which makes this a prefix test;
        // a leading blank or an upper-case scheme is refused.
        if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) {
            throw BadSetting(file, name, "must be an http:// or https:// address");
        }
        *target = text;
    }
}

void GlobalConfig::LoadSecrets(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kSettingsFileName;
    const std::vector<Secret> secrets = {{kProKeySetting, &PRO_KEY},
                                         {kAccessKeySetting, &ACCESS_KEY},
                                         {kBonanzaKeySetting, &BONANZA_KEY},
                                         {kBonanzaSecretSetting, &BONANZA_SECRET}};
    const nlohmann::json settings = engine::SettingsFile::Read(file);
    for (const Secret& secret : secrets) {
        secret.value->clear();
        if (const char* fromEnvironment = std::getenv(secret.setting)) *secret.value = fromEnvironment;
        if (secret.value->empty()) {
            auto found = settings.find(secret.setting);
            if (found != settings.end()) {
                if (!found->is_string()) {
                    throw std::runtime_error(std::string("settings file \"").append(file.string()) + "\": \"" +
                                             secret.setting + "\" must be a string");
                }
                *secret.value = found->get<std::string>();
            }
        }
    }
}

std::string GlobalConfig::MissingSecretsWarning(const std::filesystem::path& dataFolder) {
    const std::pair<const char*, const std::string*> secrets[] = {{kProKeySetting, &PRO_KEY},
                                                                  {kAccessKeySetting, &ACCESS_KEY},
                                                                  {kBonanzaKeySetting, &BONANZA_KEY},
                                                                  {kBonanzaSecretSetting, &BONANZA_SECRET}};
    std::string missing;
    for (const auto& [setting, value] : secrets) {
        if (value->empty()) missing += (missing.empty() ? "" : ", ") + std::string(setting);
    }
    if (missing.empty()) return missing;
    return "the host's money features are off until the SDK keys are set (" + missing + ", in the environment or in " +
           (dataFolder / kSettingsFileName).string() + "); the README's section \"Play\" explains them";
}

bool GlobalConfig::HasAllSecrets() {
    // A single empty secret is enough to make this false, as it is before LoadSecrets has run.
    return !PRO_KEY.empty() && !ACCESS_KEY.empty() && !BONANZA_KEY.empty() && !BONANZA_SECRET.empty();
}
