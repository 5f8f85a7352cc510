#include "host/GlobalConfig.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/engine/Console.h"

namespace {

struct Secret {
    const char* setting;
    std::string* value;
};

nlohmann::json ReadSettingsFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return nlohmann::json::object();
    const std::string name = std::string("settings file \"").append(file.string()).append("\"");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(name + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json settings;
    try {
        settings = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& parseError) {
        throw std::runtime_error(name + ": not valid JSON (" + parseError.what() + ")");
    }
    if (!settings.is_object()) throw std::runtime_error(name + ": the top level must be an object");
    return settings;
}

}  // namespace

void GlobalConfig::LoadSecrets(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kSettingsFileName;
    const std::vector<Secret> secrets = {{kProKeySetting, &PRO_KEY},
                                         {kAccessKeySetting, &ACCESS_KEY},
                                         {kBonanzaKeySetting, &BONANZA_KEY},
                                         {kBonanzaSecretSetting, &BONANZA_SECRET}};
    const nlohmann::json settings = ReadSettingsFile(file);
    std::string missing;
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
        if (secret.value->empty()) missing += (missing.empty() ? "" : ", ") + std::string(secret.setting);
    }
    if (!missing.empty()) {
        engine::Console::Warning("SDK secrets not set: " + missing + " (set them in the environment or in " +
                                 file.string() + "); the buy-channel and cash-out SDKs run as not configured");
    }
}

bool GlobalConfig::HasAllSecrets() {
    return !PRO_KEY.empty() && !ACCESS_KEY.empty() && !BONANZA_KEY.empty() && !BONANZA_SECRET.empty();
}
