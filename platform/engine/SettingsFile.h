#pragma once
// The settings file of a data folder: one JSON object of named settings, some of them
// secrets. Errors name the file, the line and the setting, never a value.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class SettingsFile {
public:
    // An empty object when the file does not exist. Throws std::runtime_error starting
    // with `settings file "<file>": ` when it cannot be read, is not JSON or is not an
    // object.
    static nlohmann::json Read(const std::filesystem::path& file);
    // The same for text already read; `file` names it in errors.
    static nlohmann::json Parse(const std::string& text, const std::filesystem::path& file);
    // Setting names look like "LANESWEEP_PRO_KEY"; only such a key is named in an error.
    static bool LooksLikeSettingName(const std::string& key);
};

}  // namespace engine
