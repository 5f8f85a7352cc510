#include "platform/engine/TextResources.h"

#include <fstream>
#include <sstream>

#ifndef LANESWEEP_DATA_DIR
#define LANESWEEP_DATA_DIR "data"
#endif

namespace engine {

namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = LANESWEEP_DATA_DIR;
    return root;
}
}  // namespace

void TextResources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

void TextResources::ResetStatics() { RootPath() = LANESWEEP_DATA_DIR; }

const std::filesystem::path& TextResources::Root() { return RootPath(); }

std::optional<std::string> TextResources::Load(const std::string& name) {
    for (const char* extension : {".json", ".txt", ""}) {
        std::ifstream in(RootPath() / (name + extension), std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    return std::nullopt;
}

}  // namespace engine
