#pragma once
// A two-dimensional texture: pixels in one of a few formats, kept on the CPU while the
// texture is readable, and an uploaded copy that the renderer draws. Changes show only
// after Apply() uploads them. Row 0 is the bottom row; x grows to the right.
//
// Texel layouts (bytes in memory): RGB24 r g b; RGBA32 r g b a; ARGB32 a r g b; Alpha8 a
// (reads as white with that alpha); RGBA4444 one little-endian 16-bit word with red in
// the top four bits, then green, blue, and alpha in the lowest four.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/TexelRect.h"

namespace engine {

enum class TextureFormat { RGB24, RGBA32, ARGB32, Alpha8, RGBA4444 };
enum class TextureWrapMode { Repeat, Clamp };
enum class TextureFilterMode { Point, Bilinear };

const char* TextureFormatName(TextureFormat format);

class Texture2D : public Object {
public:
    // A texture of transparent black pixels, readable.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
              bool linear = false);

    static int BytesPerPixel(TextureFormat format);
    static Color ToColor(Color32 color);
    static Color32 ToColor32(Color color);

    std::string name;
    // How shaders sample it; settings for them, which the renderer's own drawing leaves be.
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    TextureFilterMode filterMode = TextureFilterMode::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    bool linear() const { return linear_; }
    bool isReadable() const { return readable_; }

    // Changes size and format; the pixels become transparent black and readable again.
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain = false);

    // Raw texel bytes in this texture's format, rows bottom first. Loading refuses data
    // of the wrong length, with an error on the console.
    bool LoadRawTextureData(std::vector<uint8_t> data);
    const std::vector<uint8_t>& GetRawTextureData() const { return Pixels(); }
    // The same bytes to write in place (then Apply or ApplyRegion); empty when the
    // texture is not readable.
    std::span<uint8_t> GetRawTextureDataForWriting() { return Pixels(); }

    // Pixel access needs a readable texture: otherwise an error on the console, and
    // reads give transparent black. Reads outside the texture clamp to its edge;
    // writes outside it are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Every pixel, rows bottom first.
    std::vector<Color32> GetPixels() const;
    std::vector<Color> GetPixelsColor() const;
    bool SetPixels(const std::vector<Color32>& colors);

    // Uploads the pixels for drawing; makeNoLongerReadable drops the CPU copy.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    // Uploads only the texels inside `region` (clipped to the texture); the rest of the
    // upload stays as it was. A texture changed in a small part every frame (a scratch
    // mask) then costs its renderer only that part. Before a first full upload, or after
    // a size or format change, it uploads everything.
    void ApplyRegion(const TexelRect& region);
    int uploadCount() const { return uploadCount_; }
    // What the last upload changed: the whole texture after Apply.
    const TexelRect& lastUploadRegion() const { return lastUploadRegion_; }
    // What the renderer draws: the pixels of the last upload (empty before the first).
    const std::vector<uint8_t>& uploadedData() const { return uploaded_; }
    // The same as colours, rows bottom first; also for a texture that is not readable.
    // Empty before the first upload and after a size or format change.
    std::vector<Color32> GetUploadedPixels() const;
    // The uploaded texels of one region (clipped to the texture), rows bottom first.
    std::vector<Color32> GetUploadedPixels(const TexelRect& region) const;

    // Pixels kept elsewhere (art on disk, a picture drawn in code) until the texture is
    // first drawn: it has its size at once, and UploadPending (called by the renderer
    // before it draws the texture) uploads what `source` gives, without a readable copy
    // unless `keepReadable` (a texture then changed in place, a scratch mask).
    void SetPendingUpload(std::function<std::vector<uint8_t>()> source, bool keepReadable = false);
    bool hasPendingUpload() const { return static_cast<bool>(pendingUpload_); }
    void UploadPending();

    // Frees both copies of the pixels; the texture is then destroyed for its users.
    void Destroy();

private:
    bool CheckReadable(const char* operation) const;
    Color32 Decode(const uint8_t* texel) const;
    void Encode(Color32 color, uint8_t* texel) const;
    size_t ExpectedSize() const;
    // The readable pixels, made (transparent black) at the first access: a texture whose
    // pixels come from elsewhere, or that is never drawn, never fills them.
    std::vector<uint8_t>& Pixels() const;

    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    bool linear_;
    bool readable_ = true;
    int uploadCount_ = 0;
    TexelRect lastUploadRegion_;
    mutable std::vector<uint8_t> pixels_;  // empty: transparent black, not yet made
    std::function<std::vector<uint8_t>()> pendingUpload_;
    bool keepReadableAfterUpload_ = false;
    std::vector<uint8_t> uploaded_;
};

}  // namespace engine
