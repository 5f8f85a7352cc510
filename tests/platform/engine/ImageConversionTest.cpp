/*
 * Encodes small textures to PNG and JPEG, decodes them again and compares pixels, format and row
 * order, then feeds the decoder and encoders input they must refuse. Row 0 is the bottom row of a
 * texture, so a missing flip on either side would show as swapped rows. Refused image data and
 * files raise runtime_error, and textures that cannot be encoded raise invalid_argument.
 */
#include "platform/engine/ImageConversion.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::Color32;
using engine::ImageConversion;
using engine::Texture2D;
using engine::TextureFormat;

namespace {
// 3 x 2 pixels, every one different; the bottom row (row 0) is the reddish one.
std::shared_ptr<Texture2D> Sample(TextureFormat format) {
    auto texture = std::make_shared<Texture2D>(3, 2, format);
    texture->name = "sample";
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Every channel varies with x or y, so a swapped row, column or channel changes some
            // pixel. The pixel at x 2, y 1, for example, is 10, 160, 140 with alpha 135.
            texture->SetPixel(x, y,
                              Color32{static_cast<uint8_t>(y == 0 ? 250 : 10), static_cast<uint8_t>(80 * x),
                                      static_cast<uint8_t>(40 + 100 * y), static_cast<uint8_t>(255 - 60 * x)});
        }
    }
    return texture;
}
}  // namespace

TEST(ImageConversionTest, PngKeepsEveryPixelAndTheRowOrder) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        const auto texture = Sample(format);
        const std::vector<uint8_t> png = ImageConversion::EncodeToPNG(*texture);
        const auto decoded = ImageConversion::Decode(png, "again");
        EXPECT_EQ(decoded->format(), format) << "alpha only where the texture has it";
        EXPECT_EQ(decoded->name, "again");
        EXPECT_EQ(decoded->GetPixels(), texture->GetPixels());
    }
}

TEST(ImageConversionTest, JpegIsCloseAndOpaque) {
    auto texture = std::make_shared<Texture2D>(16, 16, TextureFormat::RGB24);
    for (int y = 0; y < 16; ++y) {
        // The edge between the halves lies at row 8, on a border of JPEG's 8 by 8 blocks, which
        // keeps the loss near it small.
        for (int x = 0; x < 16; ++x)
            texture->SetPixel(x, y, Color32{static_cast<uint8_t>(y < 8 ? 200 : 30), 120, 60, 255});
    }
    const auto decoded = ImageConversion::Decode(ImageConversion::EncodeToJPG(*texture, 95), "jpg");
    EXPECT_EQ(decoded->format(), TextureFormat::RGB24);
    // JPEG is lossy, so the values need only be near; a flipped image would read about 30 here and
    // miss by far.
    EXPECT_NEAR(decoded->GetPixel(3, 2).r, 200, 12) << "the bottom half stays the bright one";
    EXPECT_NEAR(decoded->GetPixel(3, 13).r, 30, 12);
}

TEST(ImageConversionTest, BadInputGivesClearErrors) {
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_THROW(ImageConversion::Decode(garbage, "x"), std::runtime_error);
    EXPECT_THROW(ImageConversion::Decode({}, "x"), std::runtime_error);

    // A valid header that claims 20000 x 1 pixels.
    std::vector<uint8_t> png = ImageConversion::EncodeToPNG(*Sample(TextureFormat::RGB24));
    // Bytes 16 to 19 of a PNG hold the width, highest byte first: 0x4e20 is 20000. The header's
    // checksum is not updated, yet the error must still be the one about size.
    png[16] = 0, png[17] = 0, png[18] = 0x4e, png[19] = 0x20;
    try {
        ImageConversion::Decode(png, "huge");
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("larger than 16384"), std::string::npos) << error.what();
    }

    // 8192 x 8192 fits either side but not the total: 261 bytes must not take 256 MB.
    png[16] = 0, png[17] = 0, png[18] = 0x20, png[19] = 0x00;
    // Both sides are now 0x2000, or 8192, which passes the limit of 16384 per side. Their product
    // of 67108864 is four times the limit on the total.
    png[20] = 0, png[21] = 0, png[22] = 0x20, png[23] = 0x00;
    try {
        ImageConversion::Decode(png, "wide");
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("more than 16777216 pixels in all"), std::string::npos)
            << error.what();
    }

    // A bitmap header of 0 x 1 pixels.
    std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,  54, 0, 0, 0, 40, 0, 0, 0, 0,
                                0,   0,   0,  1, 0, 0, 0, 1, 0, 24, 0,  0, 0, 0, 0,  4, 0, 0, 0};
    // The 54 header bytes and 4 bytes of pixel data make 58, the file size that the header states.
    bmp.resize(58, 0);
    try {
        ImageConversion::Decode(bmp, "empty.bmp");
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no pixels"), std::string::npos) << error.what();
    }

    // A format outside PNG, JPEG and BMP (a PNM header whose width overflows an int).
    const std::string pnm = "P6655565555656";
    try {
        ImageConversion::Decode(std::span(reinterpret_cast<const uint8_t*>(pnm.data()), pnm.size()), "odd.ppm");
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot be decoded"), std::string::npos) << error.what();
    }

    auto unreadable = Sample(TextureFormat::RGB24);
    // The second argument gives up the readable copy of the pixels, so the encoder has nothing to
    // read and must throw.
    unreadable->Apply(false, true);
    EXPECT_THROW(ImageConversion::EncodeToJPG(*unreadable), std::invalid_argument);
    EXPECT_THROW(ImageConversion::EncodeToPNG(Texture2D(0, 0)), std::invalid_argument);
    EXPECT_THROW(ImageConversion::LoadFile("/nonexistent/lanesweep.png"), std::runtime_error);
}
