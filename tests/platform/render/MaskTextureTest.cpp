// A texture changed in part every frame (a scratch mask): only the changed region is
// uploaded and decoded again, and an image drawn through it as an alpha mask shows its
// colour only where the mask is still opaque.
#include "RenderFixture.h"
#include "platform/engine/Image.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/TextureCache.h"

namespace {

using engine::Color32;
using engine::TexelRect;
using engine::Texture2D;
using rendertest::kBlue;
using rendertest::kRed;

std::shared_ptr<Texture2D> OpaqueMask(int width, int height) {
    auto mask = std::make_shared<Texture2D>(width, height, engine::TextureFormat::RGBA32);
    mask->SetPixels(std::vector<Color32>(static_cast<size_t>(width) * height, {0, 0, 0, 255}));
    mask->Apply();
    return mask;
}

void ClearColumns(Texture2D& mask, int x0, int x1) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = x0; x < x1; ++x) mask.SetPixel(x, y, {0, 0, 0, 0});
    }
}

TEST(MaskTextureUploadTest, ARegionUploadChangesOnlyThatRegionAndIsDecodedAlone) {
    auto mask = OpaqueMask(8, 4);
    render::TextureCache cache;
    ASSERT_NE(cache.Get(*mask), nullptr);
    EXPECT_EQ(cache.fullDecodes(), 1);

    ClearColumns(*mask, 0, 8);  // every texel changed on the CPU ...
    mask->ApplyRegion({2, 1, 3, 2});  // ... but only this part uploaded
    EXPECT_EQ(mask->lastUploadRegion(), (TexelRect{2, 1, 3, 2}));
    const render::TextureCache::Pixels* pixels = cache.Get(*mask);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(cache.fullDecodes(), 1);
    EXPECT_EQ(cache.regionDecodes(), 1);
    int clear = 0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            const uint32_t alpha = pixels->argb[static_cast<size_t>(y) * 8 + x] >> 24;
            EXPECT_EQ(alpha, inside ? 0u : 255u) << x << "," << y;
            clear += alpha == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(clear, 6);

    // A region reaching past the edge is clipped; two uploads between draws decode all.
    mask->ApplyRegion({6, -3, 10, 10});
    EXPECT_EQ(mask->lastUploadRegion(), (TexelRect{6, 0, 2, 4}));
    mask->ApplyRegion({0, 0, 1, 1});
    ASSERT_NE(cache.Get(*mask), nullptr);
    EXPECT_EQ(cache.fullDecodes(), 2);
    EXPECT_EQ(mask->GetUploadedPixels({0, 0, 8, 4}), mask->GetUploadedPixels());
}

class MaskDrawTest : public rendertest::RenderTest {};

TEST_F(MaskDrawTest, AnAlphaMaskedImageShowsItsColourOnlyWhereTheMaskIsOpaque) {
    engine::GameObject& canvas = MakeCanvas();
    MakeWidget<engine::Image>("back", canvas, {0, 0, 1080, 1920}).color = kRed;
    auto& cover = MakeWidget<engine::Image>("cover", canvas, {140, 560, 800, 800});
    cover.color = kBlue;
    cover.material = std::make_shared<engine::Material>(engine::Material::kAlphaMaskShader);
    auto mask = OpaqueMask(200, 200);
    cover.material->SetMainTexture(mask);

    const render::FrameBuffer& whole = Draw();
    EXPECT_TRUE(Bluish(PixelAtReference(whole, {300, 960})));
    EXPECT_TRUE(Bluish(PixelAtReference(whole, {800, 960})));

    ClearColumns(*mask, 100, 200);  // the right half rubbed away
    mask->ApplyRegion({100, 0, 100, 200});
    const render::FrameBuffer& half = Draw();
    EXPECT_TRUE(Bluish(PixelAtReference(half, {300, 960})));
    EXPECT_TRUE(Reddish(PixelAtReference(half, {800, 960})));
    EXPECT_TRUE(Reddish(PixelAtReference(half, {60, 960}))) << "outside the cover";
    // Half the cover's 400 x 400 frame pixels are blue.
    const int blue = Count(half, 70, 280, 470, 680, [](Color32 c) { return Bluish(c); });
    EXPECT_NEAR(blue, 200 * 400, 800);
}

}  // namespace
