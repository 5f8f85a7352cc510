/*
 * Keeps a texture's pixels as raw bytes in its own format, in two buffers: one that callers read
 * and write, and one that holds the last upload. Pixel calls convert between Color32 and those
 * bytes through Decode and Encode, and Apply or ApplyRegion copies the first buffer to the second.
 * The first buffer is filled only when Pixels() is called on a readable texture, and it is dropped
 * when the texture stops being readable. A pending source can stand in for the pixels until
 * UploadPending runs it, loads its bytes and applies them.
 */
#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Console.h"

namespace engine {

namespace {
// Rounds to the nearest of 16 levels: 128 gives (1920 + 127) / 255 = 8, which FromNibble turns
// back into 136.
uint8_t ToNibble(uint8_t value) { return static_cast<uint8_t>((value * 15 + 127) / 255); }
// 17 is 255 / 15, so 0 and 15 reach exactly 0 and 255, and a nibble survives a round trip through
// ToNibble.
uint8_t FromNibble(uint8_t nibble) { return static_cast<uint8_t>(nibble * 17); }
int ClampSize(int value) { return std::max(value, 0); }
}  // namespace

const char* TextureFormatName(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24:
            return "RGB24";
        case TextureFormat::RGBA32:
            return "RGBA32";
        case TextureFormat::ARGB32:
            return "ARGB32";
        case TextureFormat::Alpha8:
            return "Alpha8";
        case TextureFormat::RGBA4444:
            return "RGBA4444";
    }
    return "?";
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : width_(ClampSize(width)), height_(ClampSize(height)), format_(format), mipChain_(mipChain), linear_(linear) {
    // The members are already clamped to zero here, so the message can show both the requested and
    // the resulting size.
    if (width < 0 || height < 0) {
        Console::Error("texture size " + std::to_string(width) + " x " + std::to_string(height) +
                       " is negative; made " + std::to_string(width_) + " x " + std::to_string(height_));
    }
}

int Texture2D::BytesPerPixel(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGB24:
            return 3;
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return 4;
        case TextureFormat::Alpha8:
            return 1;
        case TextureFormat::RGBA4444:
            return 2;
    }
    // Reached only by a value outside the enum.
    return 4;
}

Color Texture2D::ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Values are clamped to 0..1 and rounded, not truncated: 0.5 becomes lround(127.5) = 128.
Color32 Texture2D::ToColor32(Color c) {
    auto channel = [](float v) {
        if (!(v > 0)) return uint8_t{0};  // also NaN
        return static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Each factor is widened before multiplying, so the product is not computed in int.
size_t Texture2D::ExpectedSize() const {
    return static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(BytesPerPixel(format_));
}

// Works in const methods because pixels_ is mutable. Emptying pixels_ is therefore enough to reset
// a readable texture: the next call refills it with zeros. An unreadable texture gets the buffer
// as it is, without a refill.
std::vector<uint8_t>& Texture2D::Pixels() const {
    if (readable_ && pixels_.size() != ExpectedSize()) pixels_.assign(ExpectedSize(), 0);
    return pixels_;
}

// A refused size leaves the texture unchanged. Otherwise the old pixels are dropped and no new
// buffer is made until one is needed.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (width < 0 || height < 0) {
        Console::Error("texture \"" + name + "\" cannot take the size " + std::to_string(width) + " x " +
                       std::to_string(height));
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    mipChain_ = mipChain;
    readable_ = true;
    pixels_.clear();
    return true;
}

// Takes the bytes by value so they can be moved in without a second copy. Success makes the
// texture readable again, which UploadPending relies on, since Apply copies only from a readable
// texture. A wrong length changes nothing.
bool Texture2D::LoadRawTextureData(std::vector<uint8_t> data) {
    if (data.size() != ExpectedSize()) {
        Console::Error("texture \"" + name + "\": raw data of " + std::to_string(data.size()) + " bytes for " +
                       std::to_string(width_) + " x " + std::to_string(height_) + " " + TextureFormatName(format_) +
                       ", which needs " + std::to_string(ExpectedSize()));
        return false;
    }
    pixels_ = std::move(data);
    readable_ = true;
    return true;
}

bool Texture2D::CheckReadable(const char* operation) const {
    if (readable_) return true;
    Console::Error(std::string(operation) + ": texture \"" + name + "\" is not readable");
    return false;
}

Color32 Texture2D::Decode(const uint8_t* t) const {
    switch (format_) {
        case TextureFormat::RGB24:
            return {t[0], t[1], t[2], 255};
        case TextureFormat::RGBA32:
            return {t[0], t[1], t[2], t[3]};
        case TextureFormat::ARGB32:
            return {t[1], t[2], t[3], t[0]};
        case TextureFormat::Alpha8:
            return {255, 255, 255, t[0]};
        case TextureFormat::RGBA4444: {
            // The bytes are joined low byte first, so the result does not depend on the machine's
            // byte order.
            const unsigned word = t[0] | (t[1] << 8);
            return {FromNibble((word >> 12) & 15), FromNibble((word >> 8) & 15), FromNibble((word >> 4) & 15),
                    FromNibble(word & 15)};
        }
    }
    return {};
}

// Formats without a channel lose it: RGB24 drops alpha, which Decode returns as 255, and Alpha8
// drops the colour, which Decode returns as white.
void Texture2D::Encode(Color32 c, uint8_t* t) const {
    switch (format_) {
        case TextureFormat::RGB24:
            t[0] = c.r;
            t[1] = c.g;
            t[2] = c.b;
            return;
        case TextureFormat::RGBA32:
            t[0] = c.r;
            t[1] = c.g;
            t[2] = c.b;
            t[3] = c.a;
            return;
        case TextureFormat::ARGB32:
            t[0] = c.a;
            t[1] = c.r;
            t[2] = c.g;
            t[3] = c.b;
            return;
        case TextureFormat::Alpha8:
            t[0] = c.a;
            return;
        case TextureFormat::RGBA4444: {
            // Opaque red gives nibbles 15, 0, 0, 15 and the word 0xF00F, stored as 0x0F then 0xF0.
            const unsigned word = (ToNibble(c.r) << 12) | (ToNibble(c.g) << 8) | (ToNibble(c.b) << 4) | ToNibble(c.a);
            t[0] = static_cast<uint8_t>(word & 0xff);
            t[1] = static_cast<uint8_t>(word >> 8);
            return;
        }
    }
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Looks at pixels_ directly, not through Pixels(), so that reading an untouched texture does
    // not allocate its buffer. The zero-size test also protects the clamps below, whose upper
    // bound must not be below 0.
    if (!CheckReadable("GetPixel") || width_ == 0 || height_ == 0 || pixels_.empty()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // For RGBA32 of width 4, texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    return Decode(&pixels_[(static_cast<size_t>(y) * width_ + x) * BytesPerPixel(format_)]);
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (!CheckReadable("SetPixel")) return;
    // Checked before Pixels() is called, so an ignored write does not create the buffer.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Encode(color, &Pixels()[(static_cast<size_t>(y) * width_ + x) * BytesPerPixel(format_)]);
}

std::vector<Color32> Texture2D::GetPixels() const {
    // The result has one entry for each texel even on failure, so callers can index it by position
    // either way.
    if (!CheckReadable("GetPixels"))
        return std::vector<Color32>(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
    std::vector<Color32> colors(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
    if (pixels_.empty()) return colors;
    const int step = BytesPerPixel(format_);
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = Decode(&pixels_[i * step]);
    return colors;
}

std::vector<Color> Texture2D::GetPixelsColor() const {
    const std::vector<Color32> colors = GetPixels();
    std::vector<Color> out(colors.size());
    std::transform(colors.begin(), colors.end(), out.begin(), ToColor);
    return out;
}

std::vector<Color32> Texture2D::GetUploadedPixels() const {
    // The loop below indexes by the current size and format, so an upload of another byte length
    // must not reach it.
    if (uploaded_.size() != ExpectedSize()) return {};
    const int step = BytesPerPixel(format_);
    std::vector<Color32> colors(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = Decode(&uploaded_[i * step]);
    return colors;
}

bool Texture2D::SetPixels(const std::vector<Color32>& colors) {
    if (!CheckReadable("SetPixels")) return false;
    // The count is checked before the first write, so a refused call leaves no half-written
    // picture.
    if (colors.size() != static_cast<size_t>(width_) * height_) {
        Console::Error("SetPixels: " + std::to_string(colors.size()) + " colours for texture \"" + name + "\" of " +
                       std::to_string(width_) + " x " + std::to_string(height_));
        return false;
    }
    const int step = BytesPerPixel(format_);
    std::vector<uint8_t>& pixels = Pixels();
    for (size_t i = 0; i < colors.size(); ++i) Encode(colors[i], &pixels[i * step]);
    return true;
}

// Copying through Pixels() gives an untouched texture a full upload of zeros. Later writes stay
// out of the upload until the next call. The counter and region are updated even when the texture
// is unreadable and nothing is copied.
void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // A texture that is no longer readable keeps what it last uploaded.
    if (readable_) uploaded_ = Pixels();
    ++uploadCount_;
    lastUploadRegion_ = {0, 0, width_, height_};
    if (makeNoLongerReadable) {
        readable_ = false;
        pixels_.clear();
        // clear() alone keeps the capacity; this asks for the memory back.
        pixels_.shrink_to_fit();
    }
}

// Only stores the source, replacing one still waiting; nothing is loaded here.
void Texture2D::SetPendingUpload(std::function<std::vector<uint8_t>()> source, bool keepReadable) {
    pendingUpload_ = std::move(source);
    keepReadableAfterUpload_ = keepReadable;
}

void Texture2D::UploadPending() {
    if (!pendingUpload_) return;
    // The source is taken out before it runs, so it runs once at most, even if its data is then
    // refused for a wrong length.
    const auto source = std::exchange(pendingUpload_, nullptr);
    if (LoadRawTextureData(source())) Apply(false, !keepReadableAfterUpload_);
}

void Texture2D::ApplyRegion(const TexelRect& region) {
    // A partial copy needs an earlier upload of matching length to write into; without one, or
    // without readable pixels, this falls back to Apply.
    if (!readable_ || uploaded_.size() != ExpectedSize()) {
        Apply();
        return;
    }
    const TexelRect clipped = region.Intersect({0, 0, width_, height_});
    const size_t step = static_cast<size_t>(BytesPerPixel(format_));
    const std::vector<uint8_t>& pixels = Pixels();
    for (int y = clipped.y; y < clipped.yMax(); ++y) {
        // A region's rows are not adjacent in memory, so each is copied on its own: width 8, x 2,
        // y 3 in RGBA32 starts at (3 * 8 + 2) * 4 = 104.
        const size_t from = (static_cast<size_t>(y) * width_ + clipped.x) * step;
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(from), static_cast<size_t>(clipped.width) * step,
                    uploaded_.begin() + static_cast<std::ptrdiff_t>(from));
    }
    ++uploadCount_;
    lastUploadRegion_ = clipped;
}

std::vector<Color32> Texture2D::GetUploadedPixels(const TexelRect& region) const {
    if (uploaded_.size() != ExpectedSize()) return {};
    const TexelRect clipped = region.Intersect({0, 0, width_, height_});
    const int step = BytesPerPixel(format_);
    std::vector<Color32> colors;
    // A negative size would turn into a huge unsigned count, hence the floor at 0.
    colors.reserve(static_cast<size_t>(std::max(clipped.width, 0)) * std::max(clipped.height, 0));
    for (int y = clipped.y; y < clipped.yMax(); ++y) {
        for (int x = clipped.x; x < clipped.xMax(); ++x) {
            colors.push_back(Decode(&uploaded_[(static_cast<size_t>(y) * width_ + x) * step]));
        }
    }
    return colors;
}

void Texture2D::Destroy() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    uploaded_.clear();
    uploaded_.shrink_to_fit();
    // With this off, later pixel calls report an error, and Pixels() does not fill the buffer
    // again.
    readable_ = false;
    MarkDestroyed();
}

}  // namespace engine
