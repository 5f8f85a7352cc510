/*
 * Sets the piggyBank switch in layers: the built-in false, then the shipped resource, then one
 * override. The environment variable wins over settings.json, which is not read when the variable
 * is set. A value that cannot be understood throws and does not fall back to the layer below.
 */
#include "economy/FeatureSettings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/engine/Console.h"
#include "platform/engine/SettingsFile.h"
#include "platform/engine/TextResources.h"

namespace {

// Accepts a real boolean or exactly one of four texts. The JSON number 1 and the text True both
// give nullopt, which Load turns into an error.
std::optional<bool> BooleanOf(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "1" || text == "true") return true;
        if (text == "0" || text == "false") return false;
    }
    return std::nullopt;
}

}  // namespace

void FeatureSettings::Parse(const std::string& text, const std::string& source) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object, so the next line reports both cases.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) throw std::runtime_error(source + ": not a JSON object");
    const auto found = root.find(kPiggyBankKey);
    if (found == root.end()) return;
    if (!found->is_boolean()) {
        throw std::runtime_error(source + ": \"" + kPiggyBankKey + "\" must be true or false");
    }
    piggyBank = found->get<bool>();
}

void FeatureSettings::Load(const std::filesystem::path& dataFolder) {
    ResetStatics();
    if (const auto text = engine::TextResources::Load(kResourceName)) {
        Parse(*text, std::string("resource ") + kResourceName);
    } else {
        engine::Console::Warning(std::string("resource ") + kResourceName +
                                 " not found; every feature keeps its default");
    }
    const std::filesystem::path file = dataFolder / "settings.json";
    std::optional<nlohmann::json> setting;
    // An empty variable counts as unset, so the settings file still gets its say.
    if (const char* fromEnvironment = std::getenv(kPiggyBankSetting); fromEnvironment && *fromEnvironment) {
        setting = nlohmann::json(fromEnvironment);
    } else {
        const nlohmann::json settings = engine::SettingsFile::Read(file);
        if (auto found = settings.find(kPiggyBankSetting); found != settings.end()) setting = *found;
    }
    if (!setting) return;
    const std::optional<bool> value = BooleanOf(*setting);
    if (!value) {
        throw std::runtime_error(std::string("setting \"") + kPiggyBankSetting + "\" (environment or settings file \"" +
                                 file.string() + "\"): must be true or false");
    }
    piggyBank = *value;
}

void FeatureSettings::ResetStatics() { piggyBank = false; }
