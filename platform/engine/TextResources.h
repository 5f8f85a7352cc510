#pragma once
// Text resources addressed by path without extension: "JsonFile/Money" is
// <root>/JsonFile/Money.json (or .txt). The root defaults to the shipped data folder.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class TextResources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The text, or nullopt when no such resource exists or it cannot be read.
    static std::optional<std::string> Load(const std::string& name);
    // Back to the shipped data folder.
    static void ResetStatics();
};

}  // namespace engine
