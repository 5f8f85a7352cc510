#pragma once
// Encodes 24-bit RGB images as PNG with libpng, tuned for frames of a run: the fastest
// zlib level and one fixed row filter, which make a frame several times cheaper than
// trying every filter at a high level, for files about the same size. Every write is
// checked: a short write, a failed flush or close is an error naming the file and the
// system's reason, and the partial file is removed.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

class PngEncoder {
public:
    static constexpr int kCompressionLevel = 1;

    // `rgb` holds `height` rows of `width` pixels, top first, three bytes a pixel.
    // Throws std::runtime_error on bad sizes or when libpng fails.
    static std::vector<uint8_t> Encode(const uint8_t* rgb, int width, int height);
    // Throws std::runtime_error naming `path` and the reason when it cannot be written
    // whole; no partial file is left behind.
    static void WriteFile(const std::filesystem::path& path, const uint8_t* rgb, int width, int height);
};

}  // namespace render
