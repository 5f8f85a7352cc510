#pragma once
// Splits an opaque 24-bit image into a full-size luma plane (1 byte per pixel) and a
// quarter-size chroma plane (Cr, Cb per 2x2 block), a third of the memory of the
// source, for a shader to rebuild the colour from. The image is first softened by a
// 3x3 binomial blur whose outermost frame of pixels is white. The constructor hands
// the work to the process's pack worker (ChromaPackWorker, one thread for every pack);
// `compressed` (release/acquire) is the only handover back, so the planes may be read
// once keepWaiting() is false. The blur and
// both planes cover the image with its height made even (an odd last row is left out
// entirely); an odd last column is blurred but left out of the planes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace storage {

class ChromaPack {
public:
    // A colour with channels 0..1.
    struct Color {
        float r = 0, g = 0, b = 0, a = 1;
    };

    // Full-range JPEG conversions; Cb and Cr without the 0.5 offset.
    static float RGB_Y(const Color& rgb) { return 0.299f * rgb.r + 0.587f * rgb.g + 0.114f * rgb.b; }
    static float RGB_Cb(const Color& rgb) { return -0.168736f * rgb.r - 0.331264f * rgb.g + 0.5f * rgb.b; }
    static float RGB_Cr(const Color& rgb) { return 0.5f * rgb.r - 0.418688f * rgb.g - 0.081312f * rgb.b; }

    static constexpr const char* kTransparentError = "ChromaPack does not support transparent texture.";
    static constexpr const char* kGreyscaleKeyword = "GREYSCALE";
    static constexpr const char* kSecondTextureProperty = "_SecondTex";

    // luma: twEven x th, one byte (Alpha8); chroma: twEven/2 x th/2, 16-bit 4-4-4-4;
    // both without mipmaps, linear, clamped, uploaded without CPU data. Both none when
    // the pack failed.
    using Callback =
        std::function<void(std::shared_ptr<engine::Texture2D> luma, std::shared_ptr<engine::Texture2D> chroma)>;

    // Packs a readable texture: reads its pixels now, compresses them on a worker and
    // hands the two textures to `callback` on the main thread through a routine on the
    // task scheduler. A texture with alpha (32-bit RGBA or ARGB) needs forceOpaque.
    // The callback is called in every case: with none (and an error on the console)
    // when the texture cannot be packed or no scheduler runs.
    static void Compress(const std::shared_ptr<engine::Texture2D>& texture, bool forceOpaque, Callback callback);
    // Turns the material keyword "GREYSCALE" on or off.
    static void SetGreyscale(engine::Material& material, bool on);
    // A pack of the texture's pixels (alpha dropped). Throws std::invalid_argument with
    // kTransparentError for a texture with alpha without forceOpaque, and for a texture
    // that is not readable or is empty.
    static std::shared_ptr<ChromaPack> FromTexture(const engine::Texture2D& texture, bool forceOpaque);

    // `rgb` holds width x height pixels of 3 bytes (R, G, B), rows in the image's own
    // order. Throws std::invalid_argument for an empty image or a wrong byte count.
    ChromaPack(int width, int height, std::vector<uint8_t> rgb);
    // Waits until the worker has packed it.
    ~ChromaPack();
    ChromaPack(const ChromaPack&) = delete;
    ChromaPack& operator=(const ChromaPack&) = delete;

    bool keepWaiting() const { return !isCompressed(); }
    bool isCompressed() const { return compressed.load(std::memory_order_acquire); }

    // twEven x th bytes, rows of twEven. Throws std::logic_error while compressing.
    std::span<const uint8_t> lumaPlane() const;
    // (twEven / 2) x (th / 2) blocks of two bytes: (Cr + 0.5) * 255, then (Cb + 0.5) * 255.
    std::span<const uint8_t> chromaPlane() const;

    const int tw;      // source width
    const int th;      // source height, made even
    const int twEven;  // source width, made even

private:
    void Compress();  // on the worker

    std::vector<uint8_t> source;
    std::unique_ptr<uint8_t[]> pixels;   // luma plane
    std::unique_ptr<uint8_t[]> pixels2;  // chroma plane
    size_t mLumaSize = 0;
    size_t mChromaSize = 0;
    std::atomic<bool> compressed{false};
    uint64_t mTicket = 0;  // the worker's job for this pack
};

}  // namespace storage
