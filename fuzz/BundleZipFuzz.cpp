// Feeds arbitrary bytes as an asset bundle (a zip archive): the bundle opens or is
// refused, and every entry it lists loads within the size bound or is refused.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/Console.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanesweep-fuzz-bundle-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        engine::Console::SetEcho(false);
        static const std::filesystem::path made = pattern;
        std::atexit([] { std::filesystem::remove_all(made); });
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = Folder() / "fuzz.bundle";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto bundle = engine::AssetBundle::LoadFromFile(file, 0);
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        if (!engine::AssetBundle::CheckAssetName(name).empty()) std::abort();
        const auto bytes = bundle->LoadBytes(name);
        if (bytes && bytes->size() > engine::AssetBundle::kMaxEntryBytes) std::abort();
    }
    bundle->Unload(true);
    return 0;
}
