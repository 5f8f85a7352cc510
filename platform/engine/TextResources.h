#pragma once
// Text resources addressed by path without extension: "JsonFile/Money" is
// <root>/JsonFile/Money.json (or .txt). The root defaults to the shipped files' folder
// (ResourceFolder.h).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TextResources {
public:
    static void SetRoot(std::filesystem::path root);
    // Resources under `folder` ("JsonFile") come from `path` instead of the root's
    // folder of that name; an empty path undoes it.
    static void MapFolder(const std::string& folder, std::filesystem::path path);
    static const std::filesystem::path& Root();
    // The text, or nullopt when no such resource exists or it cannot be read.
    static std::optional<std::string> Load(const std::string& name);
    // The names of the ".json" resources directly in `folder` ("Skins/skin_default"),
    // sorted; empty when the folder does not exist.
    static std::vector<std::string> List(const std::string& folder);
    // Back to the shipped data folder.
    static void ResetStatics();
};

}  // namespace engine
