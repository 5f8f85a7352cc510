/*
 * Checks MaterialUtil on a material and on small textures built in memory. Sample makes the
 * textures with a known colour pattern; the tests then release, destroy or copy them and look at
 * size, format, readability and pixel data. Pixels live in two places, a CPU-side copy and the
 * uploaded data, and which of the two is still there decides which copy method works.
 */
#include "foundation/MaterialUtil.h"

#include <gtest/gtest.h>

#include "platform/engine/Console.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture2D.h"
#include "support/EngineFixture.h"

using engine::Color32;
using engine::Texture2D;
using engine::TextureFormat;
using foundation::MaterialUtil;
using Mode = MaterialUtil::RenderingMode;

namespace {
// Red and alpha change with x and green with y, so a moved pixel or a lost alpha shows up in a
// comparison. The values fit a byte for the sizes used: at x = 4, y = 2 the pixel is 80, 140, 90,
// 215. Larger ones would wrap from x = 13 or y = 7 on.
std::shared_ptr<Texture2D> Sample(int width, int height, TextureFormat format) {
    auto texture = std::make_shared<Texture2D>(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y,
                              Color32{static_cast<uint8_t>(20 * x), static_cast<uint8_t>(200 - 30 * y), 90,
                                      static_cast<uint8_t>(255 - 10 * x)});
        }
    }
    return texture;
}
}  // namespace

TEST(MaterialUtilTest, RenderingModesSetQueueBlendingDepthAndKeywords) {
    struct Case {
        Mode mode;
        int queue, src, dst, zWrite;
        std::set<std::string> keywords;
    };
    const std::vector<Case> cases = {
        {Mode::Opaque, -1, 1, 0, 1, {}},
        {Mode::Cutout, 2450, 1, 0, 1, {"_ALPHATEST_ON"}},
        {Mode::Fade, 3000, 5, 10, 0, {"_ALPHABLEND_ON"}},
        {Mode::Transparent, 3000, 1, 10, 0, {"_ALPHAPREMULTIPLY_ON"}},
    };
    // One material goes through the modes in turn, so each mode must also undo what the one before
    // it set: Transparent, for one, has to drop the _ALPHABLEND_ON left by Fade.
    engine::Material material("Standard");
    // Belongs to none of the modes, so a mode change must leave it enabled.
    material.EnableKeyword("OTHER");
    for (const Case& c : cases) {
        material.EnableKeyword("_ALPHATEST_ON");  // left from an earlier mode
        MaterialUtil::SetMaterialRenderingMode(material, c.mode);
        EXPECT_EQ(material.renderQueue, c.queue);
        EXPECT_EQ(material.GetInt("_SrcBlend"), c.src);
        EXPECT_EQ(material.GetInt("_DstBlend"), c.dst);
        EXPECT_EQ(material.GetInt("_ZWrite"), c.zWrite);
        std::set<std::string> expected = c.keywords;
        expected.insert("OTHER");
        EXPECT_EQ(material.enabledKeywords(), expected) << static_cast<int>(c.mode);
    }
}

TEST(MaterialUtilTest, ReleasingAndDestroyingTextures) {
    auto big = Sample(4, 4, TextureFormat::RGB24);
    // Releasing shrinks the texture to a single Alpha8 pixel, which leaves one zero byte of
    // uploaded data in place of 4 x 4 RGB pixels.
    MaterialUtil::DoReleaseTextureData(*big, true);
    EXPECT_EQ(big->width(), 1);
    EXPECT_EQ(big->height(), 1);
    EXPECT_EQ(big->format(), TextureFormat::Alpha8);
    EXPECT_FALSE(big->isReadable());
    EXPECT_EQ(big->uploadedData(), std::vector<uint8_t>{0});

    auto kept = Sample(4, 4, TextureFormat::RGB24);
    MaterialUtil::DoReleaseTextureData(*kept, false);
    EXPECT_EQ(kept->width(), 4) << "a texture said not to be readable is left alone";
    auto tiny = Sample(1, 1, TextureFormat::RGB24);
    // A 1 x 1 texture is already as small as releasing would make it, so it is skipped and keeps
    // its format.
    MaterialUtil::DoReleaseTextureData(*tiny, true);
    EXPECT_EQ(tiny->format(), TextureFormat::RGB24);

    auto doomed = Sample(4, 4, TextureFormat::RGBA32);
    MaterialUtil::DestroyTexture(*doomed, true);
    EXPECT_TRUE(doomed->IsDestroyed());
    // The width of 1 shows that DestroyTexture released the pixel data before it destroyed the
    // texture.
    EXPECT_EQ(doomed->width(), 1);
}

TEST(MaterialUtilTest, CopiesOfReadableAndNonReadableTextures) {
    auto source = Sample(5, 3, TextureFormat::RGBA32);
    auto copy = MaterialUtil::CopyTexture(*source, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->format(), TextureFormat::RGBA32);
    EXPECT_TRUE(copy->linear());
    EXPECT_FALSE(copy->mipChain());
    EXPECT_FALSE(copy->isReadable());
    // The copy was uploaded before its CPU-side pixels were dropped, so the data can still be
    // compared.
    EXPECT_EQ(copy->uploadedData(), source->GetRawTextureData());
    EXPECT_TRUE(MaterialUtil::CopyTexture(*source, true)->isReadable());

    source->Apply(false, true);  // the CPU-side pixels are gone now
    // CopyTexture reads the CPU-side pixels and returns null without them, so callers must check
    // the result or use CopyNonReadableTexture.
    EXPECT_EQ(MaterialUtil::CopyTexture(*source, true), nullptr);
    auto withAlpha = MaterialUtil::CopyNonReadableTexture(*source, true, true);
    EXPECT_EQ(withAlpha->format(), TextureFormat::RGBA32);
    EXPECT_EQ(withAlpha->GetPixels(), source->GetUploadedPixels());
    auto opaque = MaterialUtil::CopyNonReadableTexture(*source, false, false);
    EXPECT_EQ(opaque->format(), TextureFormat::RGB24);
    EXPECT_FALSE(opaque->isReadable());
    const Color32 corner = source->GetUploadedPixels()[2];
    // Sample gives alpha 235 at x = 2. The RGB24 copy has no alpha channel, so the pixel reads
    // back with 255.
    EXPECT_EQ(opaque->GetUploadedPixels()[2], (Color32{corner.r, corner.g, corner.b, 255}));
}
