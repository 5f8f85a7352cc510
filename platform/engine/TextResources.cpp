#include "platform/engine/TextResources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/ResourceFolder.h"

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = FindResourceFolder();
    return root;
}
}  // namespace

void TextResources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

void TextResources::ResetStatics() { RootPath() = FindResourceFolder(); }

const std::filesystem::path& TextResources::Root() { return RootPath(); }

std::optional<std::string> TextResources::Load(const std::string& name) {
    for (const char* extension : {".json", ".txt", ""}) {
        // A folder opens as an empty stream; it is no resource.
        std::error_code error;
        if (!std::filesystem::is_regular_file(RootPath() / (name + extension), error)) continue;
        std::ifstream in(RootPath() / (name + extension), std::ios::binary);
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
    for (std::filesystem::directory_iterator it(RootPath() / folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(error)) continue;
        names.push_back(folder + "/" + file.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
