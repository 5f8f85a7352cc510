#pragma once
// The program's PNG writer: encodes grey, RGB or RGBA images with libpng, tuned for the
// frames of a run (the textures' PNGs come here too): the fastest
// zlib level and one fixed row filter, which make a frame several times cheaper than
// trying every filter at a high level, for files about the same size. Every write is
// checked: a short write, a failed flush or close is an error naming the file and the
// system's reason, and the partial file is removed.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class PngEncoder {
public:
    static constexpr int kCompressionLevel = 1;

    // `pixels` holds `height` rows of `width` pixels, top first, `channels` bytes a pixel:
    // 1 grey, 3 red green blue, 4 red green blue alpha. Throws std::runtime_error on bad
    // sizes or when libpng fails.
    static std::vector<uint8_t> Encode(const uint8_t* pixels, int width, int height, int channels = 3);
    // Throws std::runtime_error naming `path` and the reason when it cannot be written
    // whole; no partial file is left behind.
    static void WriteFile(const std::filesystem::path& path, const uint8_t* pixels, int width, int height,
                          int channels = 3);
};

}  // namespace engine
