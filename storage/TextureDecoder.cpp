/*
 * Probes the image header first, because the channel count decides the pixel layout asked of the
 * decoder, then decodes, flips the rows and fills a new texture. LoadFile reads the whole file
 * into memory and passes it to Decode. Failures leave as exceptions, and the decoder's buffer is
 * freed on those paths too.
 */
#include "storage/TextureDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace storage {

namespace {
constexpr int kGreyAlphaChannels = 2;
constexpr int kRgbaChannels = 4;
constexpr int kRgbChannels = 3;

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};
}  // namespace

std::shared_ptr<engine::Texture2D> TextureDecoder::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) throw std::runtime_error("image \"" + name + "\" is empty");
    // stb_image takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw std::runtime_error("image \"" + name + "\" is too large");
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        throw std::runtime_error("image \"" + name + "\" cannot be decoded: " + stbi_failure_reason());
    }
    // Grey with alpha (2) widens to 4 channels, plain grey (1) to 3.
    const bool hasAlpha = channels == kGreyAlphaChannels || channels == kRgbaChannels;
    const int wanted = hasAlpha ? kRgbaChannels : kRgbChannels;
    // `channels` receives the file's own count again, not the converted one, so the row size below
    // is computed from `wanted`.
    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, wanted));
    if (!pixels) throw std::runtime_error("image \"" + name + "\" cannot be decoded: " + stbi_failure_reason());

    const engine::TextureFormat format = hasAlpha ? engine::TextureFormat::RGBA32 : engine::TextureFormat::RGB24;
    auto texture = std::make_shared<engine::Texture2D>(width, height, format, false, false);
    texture->name = name;
    // The decoder gives rows top first; textures keep them bottom first.
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(wanted);
    std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With a height of 3, source row 0 lands in row 2 and row 1 stays in the middle.
        std::memcpy(raw.data() + static_cast<size_t>(height - 1 - y) * rowBytes,
                    pixels.get() + static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    texture->LoadRawTextureData(raw);
    return texture;
}

std::shared_ptr<engine::Texture2D> TextureDecoder::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("image file " + path.string() + " cannot be read");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file does not set bad(), a read error does; an empty file passes
    // here and is refused by Decode.
    if (in.bad()) throw std::runtime_error("image file " + path.string() + " cannot be read");
    return Decode(bytes, path.filename().string());
}

}  // namespace storage
