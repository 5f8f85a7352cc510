/*
 * Checks how textures store, convert and upload pixels, and how materials copy their settings.
 * Pixel writes land in raw bytes laid out in the texture's format, and reads decode those bytes
 * again. Apply and ApplyRegion carry them over to a separate uploaded copy, so a write stays
 * invisible there until the next upload. Refused calls report to the console, where an ErrorLog in
 * scope collects the messages.
 */
#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture2D.h"

using namespace engine;

namespace engine {
// GoogleTest finds this printer by argument-dependent lookup, so it has to live in the namespace
// of Color32. The casts make the channels print as numbers instead of characters.
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace {

// Collects the console's errors while it lives.
class ErrorLog {
public:
    ErrorLog()
        : id_(Console::Subscribe([this](const LogMessage& m) {
              if (m.type == LogType::Error) lines.push_back(m.text);
          })) {}
    ~ErrorLog() { Console::Unsubscribe(id_); }
    std::vector<std::string> lines;

private:
    // Declared after lines, so the list exists before the subscription that writes to it begins.
    int id_;
};

TEST(TextureTest, PixelsRoundTripThroughEachFormat) {
    struct Case {
        TextureFormat format;
        int bytesPerPixel;
        Color32 written;
        Color32 read;
        std::vector<uint8_t> texel;
    };
    // Where a format lacks a channel, the read fills it in: RGB24 gives alpha 255, Alpha8 gives
    // white. RGBA4444 keeps levels 0 to 15 in steps of 17: 10, 20, 30, 40 round to levels 1, 1, 2,
    // 2, which read back as 17, 17, 34, 34. They pack to 0x1122, stored low byte first as 0x22,
    // 0x11.
    const Case cases[] = {
        {TextureFormat::RGB24, 3, {10, 20, 30, 40}, {10, 20, 30, 255}, {10, 20, 30}},
        {TextureFormat::RGBA32, 4, {10, 20, 30, 40}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {TextureFormat::ARGB32, 4, {10, 20, 30, 40}, {10, 20, 30, 40}, {40, 10, 20, 30}},
        {TextureFormat::Alpha8, 1, {10, 20, 30, 40}, {255, 255, 255, 40}, {40}},
        {TextureFormat::RGBA4444, 2, {17, 34, 51, 68}, {17, 34, 51, 68}, {0x34, 0x12}},
        {TextureFormat::RGBA4444, 2, {10, 20, 30, 40}, {17, 17, 34, 34}, {0x22, 0x11}},  // nearest of 16 levels
        {TextureFormat::RGBA4444, 2, {255, 0, 0, 255}, {255, 0, 0, 255}, {0x0F, 0xF0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TextureFormatName(c.format));
        Texture2D texture(3, 2, c.format);
        EXPECT_EQ(texture.GetRawTextureData().size(), size_t(3 * 2 * c.bytesPerPixel));
        texture.SetPixel(2, 1, c.written);
        EXPECT_EQ(texture.GetPixel(2, 1), c.read);
        const auto& raw = texture.GetRawTextureData();
        // Rows follow each other without padding: texel (2, 1) is number 5, which in RGB24 starts
        // at byte 15.
        const size_t at = (1 * 3 + 2) * c.bytesPerPixel;
        EXPECT_EQ(std::vector<uint8_t>(raw.begin() + at, raw.begin() + at + c.bytesPerPixel), c.texel);

        // The same bytes loaded into another texture read the same; whole-texture writes too.
        Texture2D copy(3, 2, c.format);
        ASSERT_TRUE(copy.LoadRawTextureData(raw));
        EXPECT_EQ(copy.GetPixels(), texture.GetPixels());
        std::vector<Color32> all(6, c.written);
        ASSERT_TRUE(copy.SetPixels(all));
        EXPECT_EQ(copy.GetPixels(), std::vector<Color32>(6, c.read));
    }
}

TEST(TextureTest, ARegionUploadLeavesTheRestOfTheUploadAsItWas) {
    Texture2D mask(3, 2, TextureFormat::RGBA32);
    mask.ApplyRegion({0, 0, 1, 1});  // nothing uploaded yet: everything goes
    EXPECT_EQ(mask.lastUploadRegion(), (engine::TexelRect{0, 0, 3, 2}));
    mask.SetPixels(std::vector<Color32>(6, {9, 9, 9, 255}));
    // The region is cut to the 3 x 2 texture, which leaves texels (1, 1) and (2, 1), indices 4 and
    // 5.
    mask.ApplyRegion({1, 1, 5, 5});
    EXPECT_EQ(mask.uploadCount(), 2);
    const std::vector<Color32> uploaded = mask.GetUploadedPixels();
    // The other four still show the zeros of the first upload, although the texture itself was
    // filled since.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(uploaded[static_cast<size_t>(i)].a, i >= 4 ? 255 : 0) << i;
    EXPECT_EQ(mask.GetUploadedPixels({1, 1, 2, 1}), (std::vector<Color32>(2, {9, 9, 9, 255})));
}

TEST(TextureTest, ChangesShowAfterUploadAndAnUnreadableTextureRefusesReads) {
    Texture2D mask(2, 2, TextureFormat::RGBA32);
    mask.name = "mask";
    mask.SetPixels(std::vector<Color32>(4, {0, 0, 0, 255}));
    EXPECT_TRUE(mask.uploadedData().empty());
    mask.Apply();
    mask.SetPixel(0, 0, {0, 0, 0, 0});
    EXPECT_EQ(mask.uploadedData()[3], 255) << "not uploaded yet";
    // The second argument gives up the readable pixels after the upload; the uploaded copy stays.
    mask.Apply(false, true);
    EXPECT_EQ(mask.uploadCount(), 2);
    EXPECT_EQ(mask.uploadedData()[3], 0);
    EXPECT_FALSE(mask.isReadable());
    EXPECT_TRUE(mask.GetRawTextureData().empty());

    ErrorLog errors;
    // A refused read returns transparent black and logs an error; it does not throw.
    EXPECT_EQ(mask.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_FALSE(mask.LoadRawTextureData({1, 2, 3}));
    ASSERT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(errors.lines[0], "GetPixel: texture \"mask\" is not readable");
    EXPECT_EQ(errors.lines[1], "texture \"mask\": raw data of 3 bytes for 2 x 2 RGBA32, which needs 16");

    // Reads past the edge clamp; writes past it are dropped.
    Texture2D small(2, 1, TextureFormat::RGB24);
    small.SetPixel(1, 0, {9, 9, 9, 255});
    small.SetPixel(5, 0, {1, 1, 1, 255});
    // (7, -3) is clamped to (1, 0), and the dropped write at (5, 0) has not touched that texel.
    EXPECT_EQ(small.GetPixel(7, -3), (Color32{9, 9, 9, 255}));
}

TEST(MaterialTest, KeywordsAndPropertiesBelongToEachCopy) {
    Material material("ChromaPack/Opaque");
    material.EnableKeyword("GREYSCALE");
    material.SetInt("_ZWrite", 1);
    material.SetColor(Color{1, 0, 0, 1});
    auto chroma = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA4444);
    material.SetTexture("_SecondTex", chroma);

    Material copy(material);
    copy.DisableKeyword("GREYSCALE");
    // Set as an int and overwritten as a float, the property reads 0 through GetInt: both kinds of
    // access reach the same value.
    copy.SetFloat("_ZWrite", 0);
    EXPECT_TRUE(material.IsKeywordEnabled("GREYSCALE"));
    EXPECT_FALSE(copy.IsKeywordEnabled("GREYSCALE"));
    EXPECT_EQ(material.GetInt("_ZWrite"), 1);
    EXPECT_EQ(copy.GetInt("_ZWrite"), 0);
    EXPECT_EQ(copy.color(), (Color{1, 0, 0, 1}));
    // The copy points to the same texture object; the pixels are not duplicated.
    EXPECT_EQ(copy.GetTexture("_SecondTex"), chroma);
    EXPECT_EQ(copy.mainTexture(), nullptr);
    EXPECT_EQ(copy.GetFloat("_Missing"), 0);
    // A missing float also reads as 0, so only this call tells it from a stored zero.
    EXPECT_FALSE(copy.HasProperty("_Missing"));
}

}  // namespace
