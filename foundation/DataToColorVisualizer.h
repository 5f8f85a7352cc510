#pragma once
// Turns a grid of integers (width x height, row by row) into a texture and a material that
// colours it: values go through a byte table (grey levels) or become column and row
// coordinates of a palette texture that a visualiser shader samples.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/Texture2D.h"

namespace foundation {

class DataToColorVisualizer {
public:
    static constexpr int MaxPaletteSize = 256;
    static constexpr int DefaultPaletteLength = 256;
    static constexpr const char* DefaultShader = "UI/Default";
    static constexpr const char* AlphaPaletteShader = "UI/Custom/DataVisualizer-a";
    static constexpr const char* RedGreenPaletteShader = "UI/Custom/DataVisualizer-rg";
    static constexpr const char* MainTexProperty = "_MainTex";
    static constexpr const char* PaletteTexProperty = "_PaletteTex";

    // Grey levels through the identity byte table.
    DataToColorVisualizer();
    // Colours from a palette texture whose sides are powers of two of at most 256; one
    // texel high means a one-dimensional palette. Sets the palette's sampling (no
    // filtering; clamped, or repeated when one-dimensional). Throws std::invalid_argument
    // for another size.
    explicit DataToColorVisualizer(std::shared_ptr<engine::Texture2D> palette);

    // Replaces the byte table with a copy of palette, or with palette itself (later changes
    // to it show) when copy is false; a missing table restores the identity table.
    void SetPaletteData(std::shared_ptr<std::vector<uint8_t>> palette, bool copy = true);
    // Sets one entry; throws std::out_of_range outside the table or without one.
    void SetPaletteData(int x, uint8_t toGrey);
    int PaletteDataCapacity() const;

    // One byte per value through the byte table (Alpha8); with a two-dimensional palette,
    // three bytes per value: column byte, row byte, 0 (RGB24); else each value's lowest
    // byte (Alpha8). Throws std::invalid_argument when data holds fewer than width x height
    // values, std::out_of_range for a value outside a table that is not the identity.
    std::shared_ptr<engine::Texture2D> ConvertDataToImage(std::span<const int> data, int width, int height) const;
    engine::Material GetMaterial(std::shared_ptr<engine::Texture2D> mainTex) const;

    // Writes the texture as a PNG file, top row first as it is shown. Throws
    // std::runtime_error when the file cannot be written.
    static void WritePng(const engine::Texture2D& texture, const std::string& path);

private:
    static std::shared_ptr<std::vector<uint8_t>> IdentityTable();

    std::shared_ptr<engine::Texture2D> mPalette;
    std::shared_ptr<std::vector<uint8_t>> mPaletteData;
    // While the table is the identity table it has 256 entries and a value is looked up
    // by its lowest byte.
    bool mIsDefaultPalette = false;
    bool mIsTwoDimensional = false;
    int mLowMask = 0;
    int mHighShift = 0;
    int mHighMask = 0;
    std::vector<uint8_t> mColumnBytes;
    std::vector<uint8_t> mRowBytes;
};

}  // namespace foundation
