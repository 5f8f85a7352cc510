// Feeds arbitrary bytes as an asset bundle (a zip archive): the bundle opens or is
// refused, and every entry it lists loads within the size bound or is refused.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzDataFolder.h"
#include "platform/engine/AssetBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = WriteFuzzInput("fuzz.bundle", data, size);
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
