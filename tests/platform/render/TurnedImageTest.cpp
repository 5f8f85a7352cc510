// Pictures turned about their pivot (by their own rotation or a parent's) and strips
// clipped by a RectMask window, drawn off-screen.
#include "RenderFixture.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectMask.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace {

using engine::Color32;
using engine::Image;

bool White(Color32 c) { return c.r > 240 && c.g > 240 && c.b > 240; }

class TurnedImageTest : public rendertest::RenderTest {
protected:
    TurnedImageTest() : canvas(MakeCanvas()) {
        MakeWidget<Image>("page", canvas, {0, 0, 1080, 1920}).color = engine::Color::White();
    }
    // A 400 x 200 picture, red on its left half and blue on its right, centred at
    // (540, 960) with its pivot in the middle.
    Image& HalfAndHalf(engine::GameObject& parent) {
        auto texture = std::make_shared<engine::Texture2D>(2, 1, engine::TextureFormat::RGBA32);
        texture->SetPixel(0, 0, {230, 20, 20, 255});
        texture->SetPixel(1, 0, {20, 40, 230, 255});
        texture->Apply();
        engine::GameObject& object = MakeBox("picture", parent, {340, 860, 400, 200});
        object.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
        object.GetComponent<engine::RectTransform>()->SetAnchoredPosition({540, 960});
        auto& image = object.AddComponent<Image>();
        image.sprite = std::make_shared<engine::Sprite>("halves", texture);
        return image;
    }
    engine::GameObject& canvas;
};

TEST_F(TurnedImageTest, APictureTurnsAboutItsPivot) {
    Image& image = HalfAndHalf(canvas);
    struct Probe {
        engine::Vector2 at;
        char colour;  // r red, b blue, w the white page
    };
    struct Case {
        float degrees;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {0, {{{440, 960}, 'r'}, {{640, 960}, 'b'}, {{540, 1110}, 'w'}}},
        {90, {{{540, 860}, 'r'}, {{540, 1060}, 'b'}, {{690, 960}, 'w'}}},
        {180, {{{440, 960}, 'b'}, {{640, 960}, 'r'}}},
        {45, {{{470, 890}, 'r'}, {{610, 1030}, 'b'}, {{720, 960}, 'w'}, {{640, 860}, 'w'}}},
    };
    for (const Case& c : cases) {
        image.transform().SetLocalEulerAngles({0, 0, c.degrees});
        const render::FrameBuffer& frame = Draw();
        for (const Probe& p : c.probes) {
            const Color32 pixel = PixelAtReference(frame, p.at);
            const bool ok = p.colour == 'r' ? Reddish(pixel) : p.colour == 'b' ? Bluish(pixel) : White(pixel);
            EXPECT_TRUE(ok) << c.degrees << " degrees at " << p.at.x << "," << p.at.y << " wants " << p.colour
                            << " has " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
        }
    }
}

TEST_F(TurnedImageTest, AChildOfATurnedParentTurnsWithItAroundTheParentsPivot) {
    engine::GameObject& wheel = MakeBox("wheel", canvas, {540, 960, 0, 0});
    Image& image = HalfAndHalf(wheel);
    image.GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, 0});  // 300 right of the wheel's centre
    wheel.transform().SetLocalEulerAngles({0, 0, 90});
    const render::FrameBuffer& frame = Draw();
    // Now 300 above the centre, standing up: red below, blue above.
    EXPECT_TRUE(Reddish(PixelAtReference(frame, {540, 1180})));
    EXPECT_TRUE(Bluish(PixelAtReference(frame, {540, 1340})));
    EXPECT_TRUE(White(PixelAtReference(frame, {840, 960})));
}

TEST_F(TurnedImageTest, AStripShowsOnlyInsideItsWindow) {
    engine::GameObject& window = MakeBox("window", canvas, {440, 860, 200, 200});
    window.AddComponent<engine::RectMask>();
    // A tall strip scrolled half out of the window.
    MakeWidget<Image>("strip", window, {0, -100, 200, 600}).color = rendertest::kRed;
    const render::FrameBuffer& frame = Draw();
    EXPECT_TRUE(Reddish(PixelAtReference(frame, {540, 960})));
    EXPECT_TRUE(White(PixelAtReference(frame, {540, 820}))) << "below the window";
    EXPECT_TRUE(White(PixelAtReference(frame, {540, 1200}))) << "above the window";
    window.GetComponent<engine::RectMask>()->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Reddish(PixelAtReference(frame, {540, 1200}))) << "no window, no clipping";
}

}  // namespace
