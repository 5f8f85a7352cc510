#pragma once
// Where the persistent store lives inside a data folder.
#include <filesystem>

namespace app {

inline std::filesystem::path StoreFileIn(const std::filesystem::path& dataFolder) {
    return dataFolder / "store.sqlite";
}

}  // namespace app
