/*
 * Loads settings into a JSON object and turns read, syntax and shape failures into runtime_error.
 * Read handles the file and hands its text to Parse, which checks the syntax first and then the
 * top level.
 */
#include "platform/engine/SettingsFile.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/InputFile.h"
#include "platform/engine/JsonText.h"

namespace engine {

// At least one character must follow the prefix, so "LANESWEEP_" alone fails, as does a key with a
// lowercase letter.
bool SettingsFile::LooksLikeSettingName(const std::string& key) {
    static constexpr std::string_view kPrefix = "LANESWEEP_";
    return key.size() > kPrefix.size() && key.compare(0, kPrefix.size(), kPrefix) == 0 &&
           std::all_of(key.begin(), key.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

nlohmann::json SettingsFile::Read(const std::filesystem::path& file) {
    std::error_code error;
    // symlink_status does not follow links, so a link with a missing target goes on to be read and
    // is not taken for absent settings.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return nlohmann::json::object();
    const std::string name = std::string("settings file \"").append(file.string()).append("\"");
    std::string problem;
    const std::optional<std::string> text = InputFile::Read(file, problem);
    if (!text) throw std::runtime_error(name + ": " + problem);
    return Parse(*text, file);
}

nlohmann::json SettingsFile::Parse(const std::string& text, const std::filesystem::path& file) {
    const std::string name = std::string("settings file \"").append(file.string()).append("\"");
    nlohmann::json settings;
    try {
        settings = JsonText::Parse(text);
    } catch (const JsonTextError& parseError) {
        // The text around a fault may be a secret: only where it is, and a setting's name.
        std::string where =
            "line " + std::to_string(parseError.line()) + ", column " + std::to_string(parseError.column());
        // In broken JSON a key may really be part of a value, so other keys stay out of the
        // message.
        if (LooksLikeSettingName(parseError.key())) where += ", in \"" + parseError.key() + "\"";
        throw std::runtime_error(name + ": not valid JSON (" + where + ": " + parseError.problem() + ")");
    }
    if (!settings.is_object()) throw std::runtime_error(name + ": the top level must be an object");
    return settings;
}

}  // namespace engine
