#pragma once
// Encoded images to and from textures, on stb. Decoding: PNG, JPEG and BMP (any other
// format is refused); opaque images become 24-bit RGB, images with an alpha
// channel 32-bit RGBA, readable, without mipmaps. Encoding: PNG keeps the alpha channel
// (a 24-bit texture is written without one), JPEG drops it. Textures hold their rows
// bottom first and image files top first; both directions turn the rows over.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Texture2D.h"

namespace engine {

class ImageConversion {
public:
    // Larger images are refused: a few bytes of header must not ask for gigabytes.
    static constexpr int kMaxDimension = 16384;
    // A total as well as a side: a small file can ask for a huge picture, and the
    // decoded pixels take four bytes each (64 MB at this bound).
    static constexpr int64_t kMaxPixels = 4096 * 4096;
    static constexpr int kDefaultJpgQuality = 75;

    // Throws std::runtime_error naming the image and the reason when the bytes are no
    // image it can read, one without pixels, or one larger than kMaxDimension either
    // way or kMaxPixels in all.
    static std::shared_ptr<Texture2D> Decode(std::span<const uint8_t> bytes, const std::string& name);
    // Reads and decodes a file; the texture is named after the file. Throws
    // std::runtime_error when the file cannot be read or decoded.
    static std::shared_ptr<Texture2D> LoadFile(const std::filesystem::path& path);

    // Throw std::invalid_argument for a texture that is not readable or has no pixels.
    static std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);
    // quality 1..100 (clamped).
    static std::vector<uint8_t> EncodeToJPG(const Texture2D& texture, int quality = kDefaultJpgQuality);
};

}  // namespace engine
