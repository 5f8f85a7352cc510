// The interface art: SVG files rasterised at the screen's scale into named sprites,
// their colours taken from the palette, and clear errors for files that cannot be drawn.
#include <fstream>

#include "RenderFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Palette.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/TextResources.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/VectorArt.h"

namespace {

using engine::Color32;

// These tests turn SVG files into sprites, either one at a time with Rasterize or a whole folder
// into an atlas with LoadFolder, and inspect the resulting texels, names and errors. Small files
// written into the fixture's data folder cover colours and failures, while the shipped art folder
// covers sizes and the pressed button. The last test carries the sprites through to the screen,
// comparing complete frames before, during and after a press.
class VectorArtTest : public rendertest::RenderTest {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = data.path() / name;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the caller rasterises the file.
        std::ofstream(file) << text;
        return file;
    }
    // Counts texels that are nearly solid; the limit of 200 leaves out the soft edges of shapes.
    static int OpaqueTexels(const engine::Texture2D& texture) {
        int count = 0;
        for (const Color32& c : texture.GetUploadedPixels()) count += c.a > 200 ? 1 : 0;
        return count;
    }
    engine::Palette palette = engine::Palette::Shared();
};

TEST_F(VectorArtTest, EveryShippedFileRasterisesAtTheScreenScale) {
    engine::SpriteAtlas atlas;
    const int loaded = render::VectorArt::LoadFolder(engine::TextResources::Root() / "art", palette, 0.5f, atlas);
    // If two files gave the same sprite name, the atlas would hold fewer sprites than were loaded.
    EXPECT_EQ(static_cast<size_t>(loaded), atlas.spriteCount());
    for (const char* name : {"icon_cash", "icon_coin", "icon_key", "icon_box", "icon_star", "icon_piggy", "icon_skins",
                             "icon_settings", "icon_sound", "icon_music", "icon_help", "icon_luckydraw", "button_green",
                             "button_green_pressed", "panel_frame"}) {
        SCOPED_TRACE(name);
        const auto sprite = atlas.GetSprite(name);
        ASSERT_TRUE(sprite && sprite->texture);
        // Half of its own size in reference pixels, with something opaque on it and
        // transparent corners where the shapes are round.
        const engine::Texture2D& texture = *sprite->texture;
        const std::string key = name;
        // Expected width at scale 0.5, chosen by the name's prefix: an icon 128 wide gives 64, a
        // button 520 wide gives 260, and the frame 920 wide gives 460.
        const int side = key.starts_with("icon_") ? 64 : key.starts_with("button_") ? 260 : 460;
        EXPECT_EQ(texture.width(), side);
        // At least a fifth must be solid, which for a 64 x 64 icon means more than 819 texels, so
        // an empty picture fails.
        EXPECT_GT(OpaqueTexels(texture), texture.width() * texture.height() / 5);
        // The first texel is a corner of the picture and must be nearly transparent.
        EXPECT_LT(texture.GetUploadedPixels().front().a, 40);
    }
}

TEST_F(VectorArtTest, PaletteNamesBecomeTheirColours) {
    // The fill is a palette name in braces, which is not a colour in SVG, so it has to be replaced
    // before drawing.
    const auto file = Write("swatch.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
        <style>rect { stroke: none }</style><rect width="10" height="10" fill="{green}"/></svg>)");
    // Scale 2 turns the 10 x 10 drawing into 20 x 20 texels.
    const auto sprite = render::VectorArt::Rasterize(file, palette, 2);
    ASSERT_EQ(sprite->texture->width(), 20);
    ASSERT_EQ(sprite->name, "swatch");
    // Index 210 is row 10, column 10 of a picture 20 wide: the middle, clear of any softened edge.
    const Color32 texel = sprite->texture->GetUploadedPixels()[210];
    const engine::Color expected = palette.Get("green");
    // Two steps of slack for turning a fraction into a byte.
    EXPECT_NEAR(texel.r, expected.r * 255, 2);
    EXPECT_NEAR(texel.g, expected.g * 255, 2);
    EXPECT_NEAR(texel.b, expected.b * 255, 2);
    EXPECT_EQ(texel.a, 255);
}

TEST_F(VectorArtTest, AFileThatCannotBeDrawnIsAnErrorNamingIt) {
    // One case for each way to fail: XML cut short, text that is no XML, a size of zero, and a
    // colour name the palette lacks.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect"},
        {"notsvg.svg", "just some words"},
        {"unsized.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>"},
        {"offpalette.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect width=\"4\" "
         "height=\"4\" fill=\"{nosuchcolour}\"/></svg>"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const auto file = Write(name, text);
        try {
            render::VectorArt::Rasterize(file, palette, 1);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // The message must hold the full path, so that whoever reads it knows which file to
            // mend.
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(render::VectorArt::Rasterize(data.path() / "missing.svg", palette, 1), std::runtime_error);
    // One bad file stops the whole folder: the program does not start half dressed.
    engine::SpriteAtlas atlas;
    // The folder still holds the broken files written by the loop above, so this check has to come
    // after it.
    EXPECT_THROW(render::VectorArt::LoadFolder(data.path(), palette, 1, atlas), std::runtime_error);
}

TEST_F(VectorArtTest, APressedButtonShowsItsPressedSprite) {
    engine::SpriteAtlas atlas;
    render::VectorArt::LoadFolder(engine::TextResources::Root() / "art", palette, 0.5f, atlas);
    engine::PointerInput input(engine);
    engine::GameObject& canvas = MakeCanvas();
    auto& image = MakeWidget<engine::Image>("play", canvas, {280, 880, 520, 160});
    image.sprite = atlas.GetSprite("button_green");
    auto& button = image.gameObject().AddComponent<engine::Button>();
    button.pressedSprite = atlas.GetSprite("button_green_pressed");
    // Copies the pixels out, because the next Draw overwrites the frame and the three pictures are
    // compared later.
    auto pixels = [&] {
        const render::FrameBuffer& frame = Draw();
        std::vector<Color32> out;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) out.push_back(frame.PixelAt(x, y));
        }
        return out;
    };
    const auto released = pixels();
    input.PointerDown(0, {540, 960});
    // The press needs a frame step before the button is drawn again.
    StepFrames(1);
    const auto pressed = pixels();
    // The pressed face sits lower on its lip: many pixels change, all inside the button
    // (frame pixels 140..400 x 440..520 at half scale).
    int changed = 0, changedOutside = 0;
    for (size_t i = 0; i < released.size(); ++i) {
        const Color32 a = released[i], b = pressed[i];
        // Compares the colour alone and ignores alpha.
        if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
        ++changed;
        // Pixels were stored row by row in a frame 540 wide, the default of Draw, so the remainder
        // gives the column and the quotient the row.
        const int x = static_cast<int>(i % 540), y = static_cast<int>(i / 540);
        if (x < 140 || x >= 400 || y < 440 || y >= 520) ++changedOutside;
    }
    // The button covers 260 x 80, or 20800 pixels, so about a tenth must change.
    EXPECT_GT(changed, 2000);
    EXPECT_EQ(changedOutside, 0);
    input.PointerUp(0, {540, 960});
    StepFrames(1);
    const auto after = pixels();
    // After the release the frame must match the first one exactly, so nothing of the pressed look
    // may linger.
    EXPECT_TRUE(std::equal(after.begin(), after.end(), released.begin(),
                           [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }));
}

}  // namespace
