// The user interface drawn off-screen on the reference canvas, scaled to the frame.
#include <functional>

#include "RenderFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Text.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/Overlay.h"
#include "platform/render/Painter.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::Rect;
using rendertest::kBlue;
using rendertest::kRed;

// The tests place widgets over a white page, draw the scene into a frame and judge the pixels with
// coarse colour tests such as these. Reference coordinates run up from the bottom and frame rows
// run down from the top, so at the default 540 x 960 frame a reference y becomes (1920 - y) / 2.
// The fixture keeps one renderer while the frame size stays the same, so a frame reference taken
// earlier shows the newest drawing, and overlays stay registered between draws. Asking for another
// size replaces the renderer, so the reference must then be taken again.
bool Dark(Color32 c) { return c.r < 90 && c.g < 90 && c.b < 90; }
bool White(Color32 c) { return c.r > 240 && c.g > 240 && c.b > 240; }
// Exact zeros, unlike the tolerant tests above: the bars beside the canvas must hold no trace of
// the page.
bool Black(Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0; }

class UiRenderTest : public rendertest::RenderTest {
protected:
    // A white page over the whole canvas.
    UiRenderTest() : canvas(MakeCanvas()) {
        // Made first so that later widgets on the canvas are drawn over it. The outline test also
        // relies on it being child 0.
        MakeWidget<Image>("page", canvas, {0, 0, 1080, 1920}).color = Color::White();
    }
    engine::GameObject& canvas;
};

TEST_F(UiRenderTest, TextPutsDarkPixelsInsideItsRectangleOnly) {
    // Spans y 1500 to 1700, which lands on frame rows 110 to 210, and x 100 to 980, which lands on
    // columns 50 to 490.
    const Rect area{100, 1500, 880, 200};
    auto& text = MakeWidget<engine::Text>("title", canvas, area);
    text.text = "Lane Sweep 3D";
    text.fontSize = 90;
    text.alignment = engine::TextAnchor::MiddleCenter;
    const render::FrameBuffer& frame = Draw();
    // 540 x 960 is half the reference size; y runs down in the frame.
    const int x0 = 50, x1 = 490, y0 = (1920 - 1700) / 2, y1 = (1920 - 1500) / 2;
    EXPECT_GT(Count(frame, x0, y0, x1, y1, Dark), 400);
    // Equal counts for the whole frame and for the rectangle mean that no dark pixel lies outside
    // it.
    EXPECT_EQ(Count(frame, 0, 0, frame.width(), frame.height(), Dark), Count(frame, x0, y0, x1, y1, Dark));

    text.color = Color{0, 0, 0, 0};
    EXPECT_EQ(Count(Draw(), 0, 0, frame.width(), frame.height(), Dark), 0);
}

TEST_F(UiRenderTest, HiddenWidgetsDrawNothing) {
    // The image sits under a panel of its own, so that one of the ways can hide it through its
    // parent.
    engine::GameObject& panel = MakeBox("panel", canvas, {0, 0, 1080, 1920});
    auto& image = MakeWidget<Image>("red", panel, {200, 200, 400, 400});
    image.color = kRed;
    // Each way is a switch that hides the image and also brings it back, so one scene serves them
    // all.
    const std::vector<std::pair<const char*, std::function<void(bool hide)>>> ways = {
        {"object inactive", [&](bool hide) { image.gameObject().SetActive(!hide); }},
        {"parent inactive", [&](bool hide) { panel.SetActive(!hide); }},
        {"widget disabled", [&](bool hide) { image.SetEnabled(!hide); }},
        {"canvas disabled", [&](bool hide) { canvas.GetComponent<engine::Canvas>()->SetEnabled(!hide); }},
        {"transparent colour", [&](bool hide) { image.color.a = hide ? 0 : 1; }},
    };
    for (const auto& [way, hide] : ways) {
        SCOPED_TRACE(way);
        const render::FrameBuffer& shown = Draw();
        // The image covers 200 x 200 frame pixels, 40000 in all, well over the limit. Drawing it
        // visible first also shows that the previous way was undone properly; otherwise finding no
        // red afterwards would prove nothing.
        ASSERT_GT(Count(shown, 0, 0, shown.width(), shown.height(), Reddish), 10000);
        hide(true);
        // Draws into the same frame that the name shown refers to, so the visible count has to be
        // taken before this line.
        const render::FrameBuffer& hidden = Draw();
        EXPECT_EQ(Count(hidden, 0, 0, hidden.width(), hidden.height(), Reddish), 0);
        hide(false);
    }
}

TEST_F(UiRenderTest, CanvasScalesToTheFrameWithBarsOnTheLongSide) {
    MakeWidget<Image>("lower left quarter", canvas, {0, 0, 540, 960}).color = kRed;
    struct Case {
        int width, height;
        int canvasX0, canvasY0, canvasX1, canvasY1;  // where the reference screen lands
    };
    // The smaller of the two scales wins. For 800 x 960 they are 0.74 and 0.5, so the canvas is
    // 540 wide and (800 - 540) / 2 = 130 is left on each side.
    const Case cases[] = {
        {1080, 1920, 0, 0, 1080, 1920},
        {270, 480, 0, 0, 270, 480},
        {800, 960, 130, 0, 670, 960},    // wider: bars left and right
        {540, 1200, 0, 120, 540, 1080},  // taller: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const render::FrameBuffer& frame = Draw(c.width, c.height);
        const int midX = (c.canvasX0 + c.canvasX1) / 2, midY = (c.canvasY0 + c.canvasY1) / 2;
        // The centre of the lower left quarter. Rows grow downwards, so the lower half lies
        // between midY and canvasY1; for 800 x 960 the probe is at (265, 720).
        EXPECT_TRUE(Reddish(frame.PixelAt((c.canvasX0 + midX) / 2, (midY + c.canvasY1) / 2)));
        EXPECT_TRUE(White(frame.PixelAt((midX + c.canvasX1) / 2, (c.canvasY0 + midY) / 2)));
        // This probe and the next stand two pixels either side of the middle, pinning the red edge
        // to within a few pixels.
        EXPECT_TRUE(White(frame.PixelAt(midX + 2, midY + 2)));
        EXPECT_TRUE(Reddish(frame.PixelAt(midX - 2, midY + 2)));
        if (c.canvasX0 > 0) {
            EXPECT_TRUE(Black(frame.PixelAt(c.canvasX0 / 2, midY)));
        }
        if (c.canvasY0 > 0) {
            EXPECT_TRUE(Black(frame.PixelAt(midX, c.canvasY0 / 2)));
        }
        const int canvasPixels = (c.canvasX1 - c.canvasX0) * (c.canvasY1 - c.canvasY0);
        // Red must fill a quarter of the canvas, give or take one percent of the whole: for 540 x
        // 960 that is 129600 with 5184 to spare.
        EXPECT_NEAR(Count(frame, 0, 0, c.width, c.height, Reddish), canvasPixels / 4, canvasPixels / 100);
    }
}

TEST_F(UiRenderTest, SpriteImageShowsItsTextureAndFillAmountCutsIt) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32);
    texture->SetPixel(0, 0, {255, 0, 0, 255});  // bottom left
    texture->SetPixel(1, 0, {0, 0, 255, 255});
    texture->SetPixel(0, 1, {0, 0, 255, 255});
    texture->SetPixel(1, 1, {255, 0, 0, 255});  // top right
    texture->Apply();
    auto& image = MakeWidget<Image>("checker", canvas, {0, 0, 1080, 1920});
    image.sprite = std::make_shared<engine::Sprite>("checker", texture);

    const render::FrameBuffer& frame = Draw();
    // The probes stay near the corners, away from the middle where neighbouring texels could
    // blend.
    EXPECT_TRUE(Reddish(PixelAtReference(frame, {100, 100})));
    EXPECT_TRUE(Bluish(PixelAtReference(frame, {980, 100})));
    EXPECT_TRUE(Bluish(PixelAtReference(frame, {100, 1820})));
    EXPECT_TRUE(Reddish(PixelAtReference(frame, {980, 1820})));

    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    // A quarter of 1080 is 270, so the picture ends there. The probe at x 400 was red in the full
    // picture and now shows the page.
    image.SetFillAmount(0.25f);
    // The result can be dropped because frame still refers to the buffer being redrawn.
    Draw();
    EXPECT_TRUE(Reddish(PixelAtReference(frame, {100, 100})));
    EXPECT_TRUE(White(PixelAtReference(frame, {400, 100})));
    EXPECT_TRUE(White(PixelAtReference(frame, {980, 1820})));
}

TEST_F(UiRenderTest, NonInteractableButtonLooksFaded) {
    engine::GameObject& object = MakeBox("button", canvas, {0, 0, 1080, 1920});
    // The image sits on the same object as the button, which is how the button's state comes to
    // affect its look.
    object.AddComponent<Image>().color = Color::Black();
    auto& button = object.AddComponent<engine::Button>();
    EXPECT_TRUE(Dark(PixelAtReference(Draw(), {540, 960})));
    button.interactable = false;
    const Color32 faded = PixelAtReference(Draw(), {540, 960});
    // Neither dark nor white: the black has faded but has not vanished into the page.
    EXPECT_FALSE(Dark(faded));
    EXPECT_FALSE(White(faded));
}

// A full-screen layer of one colour, shown on demand.
class ColourOverlay : public render::Overlay {
public:
    ColourOverlay(Color colour, int layer) : colour_(colour), layer_(layer) {}
    int layer() const override { return layer_; }
    bool isShown() const override { return shown; }
    void Draw(render::Painter& painter) override { painter.FillRect({0, 0, 1080, 1920}, colour_); }
    // Open to the test, so an overlay can be hidden between draws while it stays registered.
    bool shown = true;

private:
    Color colour_;
    int layer_;
};

TEST_F(UiRenderTest, OverlaysDrawAboveTheInterfaceByLayer) {
    MakeWidget<Image>("panel", canvas, {0, 0, 1080, 1920}).color = kBlue;
    // The renderer is created by the first Draw, so this must come before AddOverlay. The later
    // draws use the same size and so keep the overlays.
    Draw();
    ColourOverlay top(kRed, 5);
    ColourOverlay bottom({0, 1, 0, 1}, 1);
    // The higher layer is added first, so the order of adding alone would give the wrong picture.
    renderer->AddOverlay(top);
    renderer->AddOverlay(bottom);
    EXPECT_TRUE(Reddish(PixelAtReference(Draw(), {540, 960})));
    top.shown = false;
    // Full green can only come from the lower overlay; the blue panel has a green part of just
    // 0.2.
    EXPECT_EQ(PixelAtReference(Draw(), {540, 960}).g, 255);
    renderer->RemoveOverlay(bottom);
    EXPECT_TRUE(Bluish(PixelAtReference(Draw(), {540, 960})));
}

}  // namespace

namespace {

TEST_F(UiRenderTest, OutlinedWhiteTextReadsOnWhiteAndOnYellow) {
    // The glyph's edge must stand out from the page: dark outline pixels right next to
    // the white glyphs, on either page; without the outline white on white has none.
    auto& page = *canvas.transform().GetChild(0).gameObject().GetComponent<Image>();
    auto& text = MakeWidget<engine::Text>("score", canvas, {140, 860, 800, 200});
    text.text = "12/15";
    text.fontSize = 120;
    text.color = Color::White();
    text.alignment = engine::TextAnchor::MiddleCenter;
    const std::vector<std::pair<const char*, Color>> pages = {{"white", Color::White()},
                                                              {"yellow", {1, 0.85f, 0.1f, 1}}};
    for (const auto& [name, colour] : pages) {
        SCOPED_TRACE(name);
        page.color = colour;
        // Cleared on every round, because the round before leaves its outline on the text.
        text.outlineColor = Color::Clear();
        text.outlineWidth = 0;
        // Row 480 is the text's middle, reference height 960, so the count covers the lower half
        // of the rectangle and a little below it.
        const int plain = Count(Draw(), 70, 480, 470, 540, Dark);
        // About 43, 46 and 66 out of 255, so a solid outline pixel passes the dark test with its
        // limit of 90.
        text.outlineColor = {0.17f, 0.18f, 0.26f, 1};
        text.outlineWidth = 4;
        const int outlined = Count(Draw(), 70, 480, 470, 540, Dark);
        EXPECT_EQ(plain, 0);
        EXPECT_GT(outlined, 800);
    }
}

}  // namespace
