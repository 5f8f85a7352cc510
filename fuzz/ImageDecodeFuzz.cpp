// Feeds arbitrary bytes to the image decoder: a texture within the bounds, or a clear
// refusal; never a crash, an empty texture or an allocation beyond the pixel bound.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include "platform/engine/ImageConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto texture = engine::ImageConversion::Decode(std::span<const uint8_t>(data, size), "fuzz");
        const int64_t pixels = static_cast<int64_t>(texture->width()) * texture->height();
        if (pixels < 1 || pixels > engine::ImageConversion::kMaxPixels) std::abort();
    } catch (const std::runtime_error&) {}
    return 0;
}
