/*
 * Checks how integer grids become textures of palette positions, which material goes with them,
 * and how they are written as PNG files. The kind of palette given to the constructor decides the
 * path: none uses a byte table, a one-row palette stores the lowest byte, and a two-dimensional
 * one stores a column and a row. The image from ConvertDataToImage is then passed to GetMaterial
 * or WritePng. Files go into a temporary folder per test and are read back with a separate
 * decoder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/DataToColorVisualizer.h"

// The test's own private PNG reader.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

namespace fs = std::filesystem;
using engine::Texture2D;
using engine::TextureFilterMode;
using engine::TextureFormat;
using engine::TextureWrapMode;
using foundation::DataToColorVisualizer;

// RGBA32 takes four bytes per pixel. The palette is plain white because the tests look at its size
// and sampling settings, not at its colours.
std::shared_ptr<Texture2D> Palette(int width, int height) {
    auto palette = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32);
    palette->LoadRawTextureData(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 255));
    return palette;
}

// A decoded picture that owns its pixels; it keeps zero sizes and no pixels when reading fails.
struct Png {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;
};

// The final 0 asks stb_image for the file's own channel count, so a grey PNG can be told from an
// RGB one. The decoder's buffer is copied before it is freed, and a failed read returns the empty
// Png, which the size and channel checks in the tests then reject.
Png ReadPng(const std::string& path) {
    Png png;
    stbi_uc* data = stbi_load(path.c_str(), &png.width, &png.height, &png.channels, 0);
    if (!data) return png;
    png.pixels.assign(data, data + png.width * png.height * png.channels);
    stbi_image_free(data);
    return png;
}

class DataToColorVisualizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last six characters are the placeholder mkdtemp fills in.
        std::string pattern = (fs::temp_directory_path() / ("visualizer-" + std::string(6, 'X'))).string();
        // mkdtemp replaces the placeholder inside pattern itself, so pattern holds the real path
        // afterwards. A failure leaves SetUp before folder is assigned, and the test body is not
        // run.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(DataToColorVisualizerTest, GreyLevelsWrittenAsAPngReadBackTopRowFirst) {
    DataToColorVisualizer visualizer;
    EXPECT_EQ(visualizer.PaletteDataCapacity(), 256);
    // Three rows of four; the first row is the bottom of the picture.
    const std::vector<int> data = {0, 1, 2, 3, 10, 11, 12, 13, 255, 256, 257, -1};
    const auto image = visualizer.ConvertDataToImage(data, 4, 3);
    EXPECT_EQ(image->format(), TextureFormat::Alpha8);
    EXPECT_EQ(image->filterMode, TextureFilterMode::Point);
    // Point filtering and the lack of mip levels matter because the texels are palette positions:
    // a blend of two positions would pick an unrelated colour.
    EXPECT_FALSE(image->mipChain());
    // The identity table looks values up by their lowest byte.
    EXPECT_EQ(image->GetRawTextureData(), (std::vector<uint8_t>{0, 1, 2, 3, 10, 11, 12, 13, 255, 0, 1, 255}));

    const std::string path = (folder / "grey.png").string();
    DataToColorVisualizer::WritePng(*image, path);
    const Png png = ReadPng(path);
    ASSERT_EQ(png.width, 4);
    ASSERT_EQ(png.height, 3);
    ASSERT_EQ(png.channels, 1);
    // WritePng reverses the row order, since texture data starts with the bottom row and a PNG
    // with the top one. The last data row, stored as 255, 0, 1, 255, therefore comes first.
    EXPECT_EQ(png.pixels, (std::vector<uint8_t>{255, 0, 1, 255, 10, 11, 12, 13, 0, 1, 2, 3}));

    const auto material = visualizer.GetMaterial(image);
    EXPECT_EQ(material.shaderName, "UI/Default");
    EXPECT_EQ(material.GetTexture("_MainTex"), image);
}

TEST_F(DataToColorVisualizerTest, ATwoDimensionalPaletteSplitsValuesIntoTexelCentres) {
    const auto palette = Palette(4, 2);
    DataToColorVisualizer visualizer(palette);
    // The constructor changes the caller's own texture, which is why the settings are read from
    // palette. Clamping goes with two-dimensional palettes; the one-row palette below gets Repeat.
    EXPECT_EQ(palette->filterMode, TextureFilterMode::Point);
    EXPECT_EQ(palette->wrapMode, TextureWrapMode::Clamp);
    EXPECT_EQ(visualizer.PaletteDataCapacity(), 0);
    // Column = value & 3, row = (value >> 2) & 1; 4 columns centre on 31, 95, 159, 223, 2 rows on 63, 191.
    const std::vector<int> data = {0, 3, 4, 7, 9, -1};
    const auto image = visualizer.ConvertDataToImage(data, 3, 2);
    EXPECT_EQ(image->format(), TextureFormat::RGB24);
    // Value 9 gives column 9 & 3 = 1, stored as 95, and row (9 >> 2) & 1 = 0, stored as 63. The
    // value -1 has all bits set and lands in the last column and row. The third byte stays 0.
    EXPECT_EQ(image->GetRawTextureData(),
              (std::vector<uint8_t>{31, 63, 0, 223, 63, 0, 31, 191, 0, 223, 191, 0, 95, 63, 0, 223, 191, 0}));
    const auto material = visualizer.GetMaterial(image);
    EXPECT_EQ(material.shaderName, "UI/Custom/DataVisualizer-rg");
    EXPECT_EQ(material.GetTexture("_PaletteTex"), palette);

    const std::string path = (folder / "palette.png").string();
    DataToColorVisualizer::WritePng(*image, path);
    const Png png = ReadPng(path);
    ASSERT_EQ(png.channels, 3);
    ASSERT_EQ(png.pixels.size(), 18u);
    // The top row of the picture is the second data row, 7, 9, -1, so the first pixel is that of
    // value 7.
    EXPECT_EQ(std::vector<uint8_t>(png.pixels.begin(), png.pixels.begin() + 3), (std::vector<uint8_t>{223, 191, 0}));
}

TEST_F(DataToColorVisualizerTest, AOneDimensionalPaletteUsesTheLowestByte) {
    const auto palette = Palette(16, 1);
    DataToColorVisualizer visualizer(palette);
    EXPECT_EQ(palette->wrapMode, TextureWrapMode::Repeat);
    const auto image = visualizer.ConvertDataToImage(std::vector<int>{5, 300}, 2, 1);
    EXPECT_EQ(image->format(), TextureFormat::Alpha8);
    // The byte is stored whole, not reduced to the palette's 16 columns: 300 - 256 = 44.
    EXPECT_EQ(image->GetRawTextureData(), (std::vector<uint8_t>{5, 44}));
    EXPECT_EQ(visualizer.GetMaterial(image).shaderName, "UI/Custom/DataVisualizer-a");
}

TEST_F(DataToColorVisualizerTest, PaletteSizesAreChecked) {
    // The message names the offending size, so the exception is caught by hand to compare its
    // text; FAIL is reached just when the constructor accepts the palette.
    try {
        DataToColorVisualizer visualizer(Palette(6, 4));
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Not Power of 2: width=6 height=4");
    }
    try {
        // Both 512 and 2 are powers of two, so this size passes the first check and meets the
        // limit of 256.
        DataToColorVisualizer visualizer(Palette(512, 2));
        FAIL() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Palette is larger than 256:  width=512 height=2");
    }
}

TEST_F(DataToColorVisualizerTest, OwnTablesAreIndexedByTheWholeValue) {
    DataToColorVisualizer visualizer;
    auto table = std::make_shared<std::vector<uint8_t>>(std::vector<uint8_t>{10, 20, 30});
    // The flag chooses between sharing the caller's table (false) and taking a copy (true).
    visualizer.SetPaletteData(table, false);
    EXPECT_EQ(visualizer.PaletteDataCapacity(), 3);
    (*table)[2] = 99;  // shared: the change shows
    visualizer.SetPaletteData(0, 7);
    EXPECT_EQ(visualizer.ConvertDataToImage(std::vector<int>{0, 1, 2}, 3, 1)->GetRawTextureData(),
              (std::vector<uint8_t>{7, 20, 99}));
    // A table set by the caller gets no masking to the lowest byte, so with three entries the
    // value 3 is already out of range.
    EXPECT_THROW(visualizer.ConvertDataToImage(std::vector<int>{3}, 1, 1), std::out_of_range);
    EXPECT_THROW(visualizer.SetPaletteData(3, 1), std::out_of_range);

    visualizer.SetPaletteData(table, true);
    (*table)[1] = 0;  // copied: the change does not show
    EXPECT_EQ(visualizer.ConvertDataToImage(std::vector<int>{1}, 1, 1)->GetRawTextureData(),
              (std::vector<uint8_t>{20}));

    // A null table brings the identity table back, and with it the lookup by lowest byte: 258 -
    // 256 = 2.
    visualizer.SetPaletteData(nullptr);
    EXPECT_EQ(visualizer.ConvertDataToImage(std::vector<int>{258}, 1, 1)->GetRawTextureData(),
              (std::vector<uint8_t>{2}));
    // Three values cannot fill 2 x 2 = 4 texels.
    EXPECT_THROW(visualizer.ConvertDataToImage(std::vector<int>{1, 2, 3}, 2, 2), std::invalid_argument);
}

TEST_F(DataToColorVisualizerTest, AnUnwritablePathIsAnError) {
    DataToColorVisualizer visualizer;
    const auto image = visualizer.ConvertDataToImage(std::vector<int>{1}, 1, 1);
    EXPECT_THROW(DataToColorVisualizer::WritePng(*image, (folder / "no/such/folder.png").string()), std::runtime_error);
}

}  // namespace
