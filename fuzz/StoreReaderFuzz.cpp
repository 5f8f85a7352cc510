// Feeds arbitrary bytes as a store file to the read-only store: it reads the values or
// refuses the file, and never changes, moves or adds a file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/KeyValueStore.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lanesweep-fuzz-store-XXXXXX").string();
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
    const std::filesystem::path file = Folder() / "store.sqlite";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        engine::KeyValueStore store(file, engine::StoreAccess::ReadOnly);
        for (const auto& [key, value] : store.All()) {
            if (!store.HasKey(key)) std::abort();
        }
    } catch (const std::runtime_error&) {
    }
    if (std::filesystem::file_size(file) != size) std::abort();
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        if (entry.path() != file) std::abort();
    }
    return 0;
}
