/*
 * Compares the packed luma and chroma planes with a slow float version of the same conversion, and
 * checks values that can be worked out by hand. The conversion blurs the image inside a white
 * frame, then stores one luma byte per pixel and one Cr and Cb pair per 2 x 2 block. A pack
 * finishes in the background, so each test waits for it before reading the planes.
 */
#include "storage/ChromaPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <span>
#include <thread>

using storage::ChromaPack;
using Color = ChromaPack::Color;

namespace {

struct Planes {
    std::vector<uint8_t> luma, chroma;
};

Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Scale(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// One blur pass over a w x h image, written transposed, with a white frame.
void Pass(std::vector<Color>& in, std::vector<Color>& out, int w, int h) {
    const Color white{1, 1, 1, 1};
    for (int y = 0; y < h; ++y) {
        // The input's end columns are overwritten before they are read, so the pixels beside them
        // blend with white. The output is h wide, with pixel (x, y) at x * h + y.
        in[y * w] = in[y * w + w - 1] = white;
        out[y] = out[(w - 1) * h + y] = white;
        // Weights 1, 2, 1 over 4. With a width of 2 or less there is no inner pixel, and the row
        // stays all white.
        for (int x = 1; x <= w - 2; ++x) {
            out[x * h + y] = Scale(Add(Add(in[y * w + x - 1], Scale(in[y * w + x], 2)), in[y * w + x + 1]), 0.25f);
        }
    }
}

// The conversion done the plain way: float colours, two transposing passes.
Planes Reference(int width, int height, const std::vector<uint8_t>& rgb) {
    // The blur uses the full width and only the stored planes are cut to an even one. For 37 x 23
    // this gives tw 37, th 22 and twEven 36, so the white last column 36 is not stored.
    const int tw = width, th = height & ~1, twEven = width & ~1;
    std::vector<Color> source(static_cast<size_t>(tw) * th), temp(source.size());
    for (size_t k = 0; k < source.size(); ++k) {
        source[k] = {rgb[3 * k] / 255.0f, rgb[3 * k + 1] / 255.0f, rgb[3 * k + 2] / 255.0f, 1};
    }
    // A height of 1 gives th 0, and the second pass would then index before the start of an empty
    // image.
    if (th > 0) {
        Pass(source, temp, tw, th);
        // Blurs the other direction with the sizes swapped, and transposes the image back to its
        // first layout.
        Pass(temp, source, th, tw);
    }
    Planes planes;
    for (int y = 0; y < th; ++y) {
        for (int x = 0; x < twEven; ++x) {
            // Cuts off the fraction instead of rounding.
            planes.luma.push_back(static_cast<uint8_t>(static_cast<int>(ChromaPack::RGB_Y(source[y * tw + x]) * 255)));
        }
    }
    for (int y = 0; y < th / 2; ++y) {
        for (int x = 0; x < twEven / 2; ++x) {
            // Upper left pixel of the block. With tw 6 and x = y = 1, top is 14 and bottom is 20.
            const int top = 2 * y * tw + 2 * x, bottom = top + tw;
            const Color c =
                Scale(Add(Add(source[top], source[top + 1]), Add(source[bottom], source[bottom + 1])), 0.25f);
            // Adding 0.5 moves the signed value into the byte's range, so no colour gives 127.5,
            // stored as 127. Cr comes before Cb.
            planes.chroma.push_back(static_cast<uint8_t>(static_cast<int>((ChromaPack::RGB_Cr(c) + 0.5f) * 255)));
            planes.chroma.push_back(static_cast<uint8_t>(static_cast<int>((ChromaPack::RGB_Cb(c) + 0.5f) * 255)));
        }
    }
    return planes;
}

// Gives up after 20 seconds without reporting it, so the checks that follow have to notice an
// unfinished pack.
void WaitFor(const ChromaPack& pack) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pack.keepWaiting() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Largest difference between two planes of the same size.
int MaxDifference(std::span<const uint8_t> a, const std::vector<uint8_t>& b) {
    int worst = 0;
    // Runs over the first plane's length, so callers must compare the sizes first. The bytes are
    // widened to int, which allows negative differences.
    for (size_t k = 0; k < a.size(); ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
    return worst;
}

}  // namespace

TEST(ChromaPackTest, MatchesThePlainConversionWithinOneStep) {
    std::mt19937 random(7);
    // Includes sizes where a plane is empty (1 x 6 has no even width, 6 x 1 no even height) and
    // sizes that are all frame.
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 3}, {4, 5}, {37, 23}, {64, 48}, {129, 130}}) {
        std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
        for (auto& byte : rgb) byte = static_cast<uint8_t>(random());
        const Planes expected = Reference(w, h, rgb);
        ChromaPack pack(w, h, rgb);
        WaitFor(pack);
        ASSERT_TRUE(pack.isCompressed());
        EXPECT_EQ(pack.twEven, w & ~1);
        EXPECT_EQ(pack.th, h & ~1);
        ASSERT_EQ(pack.lumaPlane().size(), expected.luma.size()) << w << "x" << h;
        ASSERT_EQ(pack.chromaPlane().size(), expected.chroma.size()) << w << "x" << h;
        // One step is allowed because a cut-off value near a whole number can fall on either side
        // of it.
        EXPECT_LE(MaxDifference(pack.lumaPlane(), expected.luma), 1) << w << "x" << h;
        EXPECT_LE(MaxDifference(pack.chromaPlane(), expected.chroma), 1) << w << "x" << h;
    }
}

TEST(ChromaPackTest, TheFrameIsWhiteAndAFlatColourKeepsItsValue) {
    // Pure red, 6 x 5: the odd last row is left out, so rows 0 and 3 are the frame.
    std::vector<uint8_t> rgb;
    for (int k = 0; k < 30; ++k) rgb.insert(rgb.end(), {255, 0, 0});
    ChromaPack pack(6, 5, rgb);
    WaitFor(pack);
    const auto luma = pack.lumaPlane();
    ASSERT_EQ(luma.size(), 24u);
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(luma[x], 255);
        EXPECT_EQ(luma[18 + x], 255);
    }
    EXPECT_EQ(luma[6], 255);      // column 0
    EXPECT_EQ(luma[6 + 5], 255);  // column 5, the last
    // Row 1, column 2 mixes red with the white row above: (1 + 2 + 1 rows of 4 x red
    // and one row of white) gives R = 255, G = B = 255 / 4.
    EXPECT_EQ(luma[6 + 2], static_cast<int>((0.299 * 255 + 0.701 * 63.75)));

    // A 2 x 2 image is all frame: white, which carries no colour.
    ChromaPack tiny(2, 2, std::vector<uint8_t>(12, 40));
    WaitFor(tiny);
    EXPECT_THAT(tiny.lumaPlane(), ::testing::ElementsAre(255, 255, 255, 255));
    EXPECT_THAT(tiny.chromaPlane(), ::testing::ElementsAre(127, 127));
}

TEST(ChromaPackTest, RefusesImagesItCannotRead) {
    EXPECT_THROW(ChromaPack(0, 4, {}), std::invalid_argument);
    // A 2 x 2 image needs 12 bytes, so 11 is one too few.
    EXPECT_THROW(ChromaPack(2, 2, std::vector<uint8_t>(11)), std::invalid_argument);
}
