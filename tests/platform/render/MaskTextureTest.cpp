// A texture changed in part every frame (a scratch mask): only the changed region is
// uploaded and sent to the GPU again, and an image drawn through it as an alpha mask shows its
// colour only where the mask is still opaque.
#include "RenderFixture.h"
#include "platform/engine/Image.h"
#include "platform/engine/RawImage.h"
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

class MaskDrawTest : public rendertest::RenderTest {};

TEST_F(MaskDrawTest, ARegionUploadChangesOnlyThatRegionAndSendsItAlone) {
    engine::GameObject& canvas = MakeCanvas();
    MakeWidget<engine::Image>("back", canvas, {0, 0, 1080, 1920}).color = kRed;
    // Each of the 8 x 4 texels covers 135 x 135 reference pixels from the bottom left.
    auto mask = OpaqueMask(8, 4);
    MakeWidget<engine::RawImage>("mask", canvas, {0, 0, 1080, 540}).texture = mask;
    Draw();
    ASSERT_NE(renderer->textures(), nullptr);
    EXPECT_EQ(renderer->textures()->fullUploads(), 1);

    ClearColumns(*mask, 0, 8);        // every texel changed on the CPU ...
    mask->ApplyRegion({2, 1, 3, 2});  // ... but only this part uploaded
    EXPECT_EQ(mask->lastUploadRegion(), (TexelRect{2, 1, 3, 2}));
    const render::FrameBuffer& frame = Draw();
    EXPECT_EQ(renderer->textures()->fullUploads(), 1);
    EXPECT_EQ(renderer->textures()->regionUploads(), 1);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool cleared = x >= 2 && x < 5 && y >= 1 && y < 3;
            const Color32 seen = PixelAtReference(frame, {135.0f * x + 67, 135.0f * y + 67});
            EXPECT_EQ(Reddish(seen), cleared) << x << "," << y;
        }
    }

    // A region reaching past the edge is clipped; two uploads between draws send all.
    mask->ApplyRegion({6, -3, 10, 10});
    EXPECT_EQ(mask->lastUploadRegion(), (TexelRect{6, 0, 2, 4}));
    mask->ApplyRegion({0, 0, 1, 1});
    Draw();
    EXPECT_EQ(renderer->textures()->fullUploads(), 2);
    EXPECT_EQ(mask->GetUploadedPixels({0, 0, 8, 4}), mask->GetUploadedPixels());
}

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
