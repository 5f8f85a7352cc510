/*
 * Turns PNG, JPEG and BMP bytes into textures, and textures into PNG or JPEG bytes. Decode reads
 * the header through stb and applies the size limits first, then hands PNGs to DecodePng and lets
 * stb decode the rest; LoadFile only fetches the bytes for it. Both encoders get their pixels from
 * TopFirstPixels, which checks the texture and turns its rows over. Failures are reported by
 * exceptions that name the image, file or texture.
 */
#include "platform/engine/ImageConversion.h"

#include <png.h>

// stb's code (the image reader and the JPEG writer; PNGs are written by
// engine::PngEncoder) is compiled here, private to this file, so that no other copy of it
// in the program can clash with this one.
#define STB_IMAGE_STATIC
// Only the formats the game loads: images come from downloads and bundles, and stb's
// readers of the others (its PNM header parser overflows on long numbers) are not
// exposed to them.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/engine/PngEncoder.h"

namespace engine {

namespace {
constexpr int kGreyAlphaChannels = 2;
constexpr int kRgbChannels = 3;
constexpr int kRgbaChannels = 4;

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

// Callback for stb's JPEG writer, which hands over its output in pieces; `context` is the vector
// EncodeToJPG passed in, and the pieces are joined in the order they come.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The texture's pixels as top-first rows of `channels` bytes (3: RGB, 4: RGBA).
std::vector<uint8_t> TopFirstPixels(const Texture2D& texture, int channels, const char* what) {
    if (!texture.isReadable()) {
        throw std::invalid_argument(std::string(what) + ": texture \"" + texture.name + "\" is not readable");
    }
    if (texture.width() < 1 || texture.height() < 1) {
        throw std::invalid_argument(std::string(what) + ": texture \"" + texture.name + "\" has no pixels");
    }
    const std::vector<Color32> colors = texture.GetPixels();
    const auto width = static_cast<size_t>(texture.width());
    const auto height = static_cast<size_t>(texture.height());
    std::vector<uint8_t> out(width * height * static_cast<size_t>(channels));
    for (size_t y = 0; y < height; ++y) {
        // The texture's last row is the image's top one: with a height of 3, y = 0 reads row 2 and
        // y = 2 reads row 0.
        const Color32* row = colors.data() + (height - 1 - y) * width;
        uint8_t* dst = out.data() + y * width * static_cast<size_t>(channels);
        for (size_t x = 0; x < width; ++x, dst += channels) {
            dst[0] = row[x].r;
            dst[1] = row[x].g;
            dst[2] = row[x].b;
            // With 3 channels dst[3] is already the next pixel's red, and for the last pixel it
            // lies past the end of the buffer.
            if (channels == kRgbaChannels) dst[3] = row[x].a;
        }
    }
    return out;
}
bool IsPng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

// PNG pictures go through libpng, which checks every chunk (stb's reader has undefined
// behaviour on some damaged files). Rows come bottom first, as textures keep them.
std::shared_ptr<Texture2D> DecodePng(std::span<const uint8_t> bytes, const std::string& name, bool hasAlpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw std::runtime_error("image \"" + name + "\" cannot be decoded: " + image.message);
    }
    const auto width = static_cast<int>(image.width);
    const auto height = static_cast<int>(image.height);
    // These sizes come from libpng's own reading of the header and decide the buffer below, so
    // Decode's limits are applied to them again. A width above INT_MAX would turn negative in the
    // cast and is caught by the test against 1.
    if (width < 1 || height < 1 || static_cast<int64_t>(width) * height > ImageConversion::kMaxPixels ||
        width > ImageConversion::kMaxDimension || height > ImageConversion::kMaxDimension) {
        // A successful begin leaves libpng's read state allocated in `image`, and throwing without
        // this would leak it.
        png_image_free(&image);
        throw std::runtime_error("image \"" + name + "\" has an unusable size (" + std::to_string(width) + " x " +
                                 std::to_string(height) + ")");
    }
    // Must be set before the stride and size are worked out, as both macros use it; for 100 x 50
    // pixels in RGB they give 300 and 15000 bytes.
    image.format = hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    std::vector<uint8_t> raw(PNG_IMAGE_SIZE(image));
    // A negative stride fills the buffer from its last row up.
    if (!png_image_finish_read(&image, nullptr, raw.data(), -stride, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw std::runtime_error("image \"" + name + "\" cannot be decoded: " + reason);
    }
    auto texture = std::make_shared<Texture2D>(width, height, hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24,
                                               false, false);
    texture->name = name;
    texture->LoadRawTextureData(raw);
    return texture;
}

}  // namespace

std::shared_ptr<Texture2D> ImageConversion::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) throw std::runtime_error("image \"" + name + "\" is empty");
    // stb takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw std::runtime_error("image \"" + name + "\" is too large");
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so an oversized image is refused before memory for its pixels is
    // allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        throw std::runtime_error("image \"" + name + "\" cannot be decoded: " + stbi_failure_reason());
    }
    if (width < 1 || height < 1) {
        throw std::runtime_error("image \"" + name + "\" has no pixels (" + std::to_string(width) + " x " +
                                 std::to_string(height) + ")");
    }
    // Multiplied in 64 bits, since two large sides can overflow an int. 16384 x 1024 is exactly
    // the limit and passes, 16384 x 1025 does not.
    if (static_cast<int64_t>(width) * height > kMaxPixels) {
        throw std::runtime_error("image \"" + name + "\" is " + std::to_string(width) + " x " + std::to_string(height) +
                                 ", more than " + std::to_string(kMaxPixels) + " pixels in all");
    }
    if (width > kMaxDimension || height > kMaxDimension) {
        throw std::runtime_error("image \"" + name + "\" is " + std::to_string(width) + " x " + std::to_string(height) +
                                 ", larger than " + std::to_string(kMaxDimension) + " either way");
    }
    // stb counts 1 channel for grey, 2 for grey with alpha, 3 for RGB and 4 for RGBA; grey images
    // are widened to RGB, or to RGBA when they have alpha.
    const bool hasAlpha = channels == kGreyAlphaChannels || channels == kRgbaChannels;
    const int wanted = hasAlpha ? kRgbaChannels : kRgbChannels;
    if (IsPng(bytes)) return DecodePng(bytes, name, hasAlpha);
    // `channels` again receives the count in the file, while the buffer has `wanted` bytes a
    // pixel, so the row size below is taken from `wanted`.
    std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, wanted));
    if (!pixels) throw std::runtime_error("image \"" + name + "\" cannot be decoded: " + stbi_failure_reason());

    const TextureFormat format = hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    auto texture = std::make_shared<Texture2D>(width, height, format, false, false);
    texture->name = name;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(wanted);
    std::vector<uint8_t> raw(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::memcpy(raw.data() + static_cast<size_t>(height - 1 - y) * rowBytes,
                    pixels.get() + static_cast<size_t>(y) * rowBytes, rowBytes);
    }
    texture->LoadRawTextureData(raw);
    return texture;
}

std::shared_ptr<Texture2D> ImageConversion::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("image file " + path.string() + " cannot be read");
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("image file " + path.string() + " cannot be read");
    return Decode(bytes, path.filename().string());
}

std::vector<uint8_t> ImageConversion::EncodeToPNG(const Texture2D& texture) {
    const int channels = texture.format() == TextureFormat::RGB24 ? kRgbChannels : kRgbaChannels;
    const std::vector<uint8_t> pixels = TopFirstPixels(texture, channels, "EncodeToPNG");
    // The std::invalid_argument of the checks above reaches the caller as it is; the encoder's
    // runtime errors are replaced by one that names the texture.
    try {
        return engine::PngEncoder::Encode(pixels.data(), texture.width(), texture.height(), channels);
    } catch (const std::runtime_error&) {
        throw std::runtime_error("EncodeToPNG: texture \"" + texture.name + "\" could not be encoded");
    }
}

std::vector<uint8_t> ImageConversion::EncodeToJPG(const Texture2D& texture, int quality) {
    // JPEG has no alpha, so RGB is asked for whatever the texture's format; a quality of 0 or 150
    // becomes 1 or 100 below.
    const std::vector<uint8_t> pixels = TopFirstPixels(texture, kRgbChannels, "EncodeToJPG");
    std::vector<uint8_t> out;
    if (!stbi_write_jpg_to_func(AppendBytes, &out, texture.width(), texture.height(), kRgbChannels, pixels.data(),
                                std::clamp(quality, 1, 100))) {
        throw std::runtime_error("EncodeToJPG: texture \"" + texture.name + "\" could not be encoded");
    }
    return out;
}

}  // namespace engine
