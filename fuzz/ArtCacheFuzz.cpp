// Feeds arbitrary bytes as an entry of the interface-art cache: it is read as a raster
// whose pixels fill its width and height exactly, or refused; never a crash.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "FuzzDataFolder.h"
#include "platform/render/VectorArtCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteFuzzInput("entry.art", data, size);
    const render::VectorArtCache cache(FuzzDataFolder());
    const auto found = cache.Find("entry");
    const auto sized = cache.FindSize("entry");
    if (found) {
        if (found->width <= 0 || found->height <= 0) std::abort();
        if (found->rgba.size() != static_cast<size_t>(found->width) * static_cast<size_t>(found->height) * 4)
            std::abort();
        if (!sized || sized->first != found->width || sized->second != found->height) std::abort();
    }
    return 0;
}
