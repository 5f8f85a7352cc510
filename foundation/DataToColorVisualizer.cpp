/*
 * Encodes integers as pixel bytes and picks the shader that fits the encoding. The constructors
 * choose between a byte table and a palette texture; for a two-dimensional palette, masks, a shift
 * and coordinate bytes are worked out once, and ConvertDataToImage reads them for every value. A
 * byte table, once set, takes precedence over the palette texture in both ConvertDataToImage and
 * GetMaterial, so an image and its material belong together when no table was set between the two
 * calls. WritePng uses none of this state.
 */
#include "foundation/DataToColorVisualizer.h"

#include <numeric>
#include <stdexcept>

#include "foundation/BitwiseUtil.h"
#include "platform/engine/PngEncoder.h"

namespace foundation {

using engine::Material;
using engine::Texture2D;
using engine::TextureFilterMode;
using engine::TextureFormat;
using engine::TextureWrapMode;

namespace {

constexpr int kLowByte = 0xff;
constexpr int kTexelScale = 256;
constexpr int kTexelCentre = 127;

// The byte coordinate of the centre of each of `size` texels.
std::vector<uint8_t> TexelCentres(int size) {
    const int shift = BitwiseUtil::GetShift(size);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) {
        // For size 4 and shift 2 this gives 31, 95, 159 and 223, each well inside its own quarter
        // of the byte range. For size 256 and shift 8 it gives i itself, so the largest result,
        // 255, still fits a byte.
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>((i * kTexelScale + kTexelCentre) >> shift);
    }
    return bytes;
}

}  // namespace

// Each call makes a new vector, so an entry edited in one visualizer's identity table does not
// show in another's.
std::shared_ptr<std::vector<uint8_t>> DataToColorVisualizer::IdentityTable() {
    auto table = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(DefaultPaletteLength));
    std::iota(table->begin(), table->end(), uint8_t{0});
    return table;
}

DataToColorVisualizer::DataToColorVisualizer() : mPaletteData(IdentityTable()), mIsDefaultPalette(true) {}

DataToColorVisualizer::DataToColorVisualizer(std::shared_ptr<Texture2D> palette) : mPalette(std::move(palette)) {
    if (!mPalette) throw std::invalid_argument("DataToColorVisualizer: the palette texture is null");
    const int w = mPalette->width();
    const int h = mPalette->height();
    // The masks below are a side minus one, which selects the right bits for powers of two alone.
    // All size checks come before the sampling is set, so a rejected texture keeps its own
    // settings.
    if (!BitwiseUtil::IsPowerOf2(w) || !BitwiseUtil::IsPowerOf2(h)) {
        throw std::invalid_argument("Not Power of 2: width=" + std::to_string(w) + " height=" + std::to_string(h));
    }
    if (w > MaxPaletteSize || h > MaxPaletteSize) {
        throw std::invalid_argument("Palette is larger than " + std::to_string(MaxPaletteSize) +
                                    ":  width=" + std::to_string(w) + " height=" + std::to_string(h));
    }
    mPalette->filterMode = TextureFilterMode::Point;
    if (h == 1) {
        mPalette->wrapMode = TextureWrapMode::Repeat;
        return;
    }
    mPalette->wrapMode = TextureWrapMode::Clamp;
    mIsTwoDimensional = true;
    // A value holds the column in its low bits and the row above them. With a 16 x 8 palette the
    // masks are 15 and 7 and the shift is 4, so 37 means column 5, row 2. Higher bits are masked
    // off: 128 wraps round to column 0, row 0.
    mLowMask = w - 1;
    mHighShift = BitwiseUtil::GetShift(w);
    mHighMask = h - 1;
    mColumnBytes = TexelCentres(w);
    mRowBytes = TexelCentres(h);
}

void DataToColorVisualizer::SetPaletteData(std::shared_ptr<std::vector<uint8_t>> palette, bool copy) {
    if (!palette) {
        mPaletteData = IdentityTable();
        mIsDefaultPalette = true;
        return;
    }
    mPaletteData = copy ? std::make_shared<std::vector<uint8_t>>(*palette) : std::move(palette);
    // Cleared even when the new table equals the identity table: from here on values are used as
    // whole indices, and one outside the table throws instead of being cut to its lowest byte.
    mIsDefaultPalette = false;
}

void DataToColorVisualizer::SetPaletteData(int x, uint8_t toGrey) {
    // Without a table the capacity is 0, so this check also guards the dereference below. The
    // entry changes in place: a table shared through copy = false changes for its other holders
    // too, and an edited identity table is still looked up by lowest byte.
    if (x < 0 || x >= PaletteDataCapacity()) {
        throw std::out_of_range("DataToColorVisualizer: palette entry " + std::to_string(x) + " outside a table of " +
                                std::to_string(PaletteDataCapacity()));
    }
    (*mPaletteData)[static_cast<size_t>(x)] = toGrey;
}

int DataToColorVisualizer::PaletteDataCapacity() const {
    return mPaletteData ? static_cast<int>(mPaletteData->size()) : 0;
}

std::shared_ptr<Texture2D> DataToColorVisualizer::ConvertDataToImage(std::span<const int> data, int width,
                                                                     int height) const {
    // The width test comes first because it keeps the division from dividing by zero. Rounding
    // down is exact enough: 11 values for 4 x 3 give 2, less than 3, and are refused. Surplus
    // values are ignored.
    if (width <= 0 || height <= 0 || data.size() / static_cast<size_t>(width) < static_cast<size_t>(height)) {
        throw std::invalid_argument("DataToColorVisualizer: " + std::to_string(data.size()) + " values do not fill " +
                                    std::to_string(width) + " x " + std::to_string(height));
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    TextureFormat format = TextureFormat::Alpha8;
    std::vector<uint8_t> pixels;

    if (mPaletteData) {
        const auto& table = *mPaletteData;
        pixels.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const int value = data[i];
            // With the identity table 300 becomes 44 and -1 becomes 255, so the range check below
            // cannot fail. With a table that was set, both are checked as they are.
            const int index = mIsDefaultPalette ? (value & kLowByte) : value;
            if (index < 0 || static_cast<size_t>(index) >= table.size()) {
                throw std::out_of_range("DataToColorVisualizer: value " + std::to_string(value) +
                                        " outside a palette of " + std::to_string(table.size()));
            }
            pixels[i] = table[static_cast<size_t>(index)];
        }
    } else if (mIsTwoDimensional) {
        format = TextureFormat::RGB24;
        pixels.resize(count * 3);
        for (size_t i = 0; i < count; ++i) {
            const int value = data[i];
            // With the 16 x 8 palette, 37 is stored as column byte 87 and row byte 79.
            pixels[i * 3] = mColumnBytes[static_cast<size_t>(value & mLowMask)];
            pixels[i * 3 + 1] = mRowBytes[static_cast<size_t>((value >> mHighShift) & mHighMask)];
            pixels[i * 3 + 2] = 0;
        }
    } else {
        pixels.resize(count);
        for (size_t i = 0; i < count; ++i) pixels[i] = static_cast<uint8_t>(data[i] & kLowByte);
    }
    auto texture = std::make_shared<Texture2D>(width, height, format, false, false);
    // Blending neighbouring texels would mix palette coordinates and so point at unrelated
    // colours.
    texture->filterMode = TextureFilterMode::Point;
    texture->LoadRawTextureData(pixels);
    return texture;
}

Material DataToColorVisualizer::GetMaterial(std::shared_ptr<Texture2D> mainTex) const {
    Material material(DefaultShader);
    if (!mPaletteData) {
        // The texture's own format decides, not the kind of palette held here, so mainTex should
        // come from this object's ConvertDataToImage. A null texture gets the red-green shader.
        const bool oneByte = mainTex && mainTex->format() == TextureFormat::Alpha8;
        material.shaderName = oneByte ? AlphaPaletteShader : RedGreenPaletteShader;
        material.SetTexture(PaletteTexProperty, mPalette);
    }
    material.SetTexture(MainTexProperty, std::move(mainTex));
    return material;
}

void DataToColorVisualizer::WritePng(const Texture2D& texture, const std::string& path) {
    // Grey levels and palette coordinates are written as they are, one or three bytes a texel.
    const TextureFormat format = texture.format();
    if (format != TextureFormat::Alpha8 && format != TextureFormat::RGB24 && format != TextureFormat::RGBA32) {
        throw std::invalid_argument("DataToColorVisualizer: cannot write a texture of the format " +
                                    std::string(engine::TextureFormatName(format)));
    }
    // Bytes per pixel can serve as the channel count because the three accepted formats use one
    // byte a channel.
    const int channels = Texture2D::BytesPerPixel(format);
    const std::vector<uint8_t>& pixels = texture.GetRawTextureData();
    const size_t rowBytes = static_cast<size_t>(texture.width()) * static_cast<size_t>(channels);
    const size_t rows = static_cast<size_t>(texture.height());
    // The row copy below relies on this match to stay inside both buffers.
    if (texture.width() <= 0 || texture.height() <= 0 || pixels.size() != rowBytes * rows) {
        throw std::invalid_argument("DataToColorVisualizer: the texture's pixels do not match its size");
    }
    // The texture's first row is its bottom row; a PNG starts at the top.
    std::vector<uint8_t> topDown(pixels.size());
    for (size_t y = 0; y < rows; ++y) {
        const uint8_t* from = pixels.data() + rowBytes * (rows - 1 - y);
        std::copy(from, from + rowBytes, topDown.data() + rowBytes * y);
    }
    engine::PngEncoder::WriteFile(path, topDown.data(), texture.width(), texture.height(), channels);
}

}  // namespace foundation
