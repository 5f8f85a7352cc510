// Feeds arbitrary bytes as a store file to the read-only store: it reads the values or
// refuses the file, and never changes, moves or adds a file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "FuzzDataFolder.h"
#include "platform/engine/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = WriteFuzzInput("store.sqlite", data, size);
    try {
        engine::KeyValueStore store(file, engine::StoreAccess::ReadOnly);
        for (const auto& [key, value] : store.All()) {
            if (!store.HasKey(key)) std::abort();
        }
    } catch (const std::runtime_error&) {}
    if (std::filesystem::file_size(file) != size) std::abort();
    for (const auto& entry : std::filesystem::directory_iterator(FuzzDataFolder())) {
        if (entry.path() != file) std::abort();
    }
    return 0;
}
