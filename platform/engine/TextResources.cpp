/*
 * Finds text files on disk by a short name and returns what they hold. Load and List both turn the
 * name into a path through PathOf, which tries the remapped folders first and otherwise goes under
 * the root. Root and remappings are statics shared by all callers and read afresh on each lookup,
 * so a change applies from the next call.
 */
#include "platform/engine/TextResources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/engine/ResourceFolder.h"

namespace engine {

namespace {
// Set up at the first access rather than at program start; the reference lets SetRoot assign to
// it.
std::filesystem::path& RootPath() {
    static std::filesystem::path root = FindResourceFolder();
    return root;
}

std::map<std::string, std::filesystem::path>& MappedFolders() {
    static std::map<std::string, std::filesystem::path> folders;
    return folders;
}

// Where the resource `name` ("JsonFile/Money") lives, without its extension.
std::filesystem::path PathOf(const std::string& name) {
    const auto slash = name.find('/');
    if (slash != std::string::npos) {
        // Just the part before the first slash is looked up: with "Skins" mapped to "/a",
        // "Skins/x/y" becomes "/a/x/y".
        const auto mapped = MappedFolders().find(name.substr(0, slash));
        if (mapped != MappedFolders().end()) return mapped->second / name.substr(slash + 1);
    }
    return RootPath() / name;
}
}  // namespace

void TextResources::MapFolder(const std::string& folder, std::filesystem::path path) {
    if (path.empty()) {
        MappedFolders().erase(folder);
    } else {
        MappedFolders()[folder] = std::move(path);
    }
}

void TextResources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

void TextResources::ResetStatics() {
    RootPath() = FindResourceFolder();
    MappedFolders().clear();
}

const std::filesystem::path& TextResources::Root() { return RootPath(); }

std::optional<std::string> TextResources::Load(const std::string& name) {
    // The first readable match wins, so a .json file hides a .txt of the same name; the empty
    // extension accepts a name that already carries its own.
    for (const char* extension : {".json", ".txt", ""}) {
        // A folder opens as an empty stream; it is no resource.
        std::error_code error;
        const std::filesystem::path file = PathOf(name + extension);
        if (!std::filesystem::is_regular_file(file, error)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

std::vector<std::string> TextResources::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads report failure without throwing, so a missing folder ends the loop
    // at once.
    for (std::filesystem::directory_iterator it(PathOf(folder), error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(error)) continue;
        names.push_back(folder + "/" + file.stem().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
