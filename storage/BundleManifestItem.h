#pragma once
// One bundle's manifest: the asset paths it lists, the subset a filter kept, and free
// fields for the caller (the loaded bundle among them).
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AssetBundle.h"

namespace storage {

struct BundleManifestItem {
    std::string name;
    std::vector<std::string> files;
    std::vector<std::string> filteredFiles;
    std::vector<std::string> filteredFileNames;  // file names without extension
    std::shared_ptr<engine::AssetBundle> assetBundle;
    int32_t extra1 = 0;
    int32_t extra2 = 0;
    std::any extraObj;
};

}  // namespace storage
