// The 3D world drawn off-screen through the main camera.
#include <map>
#include <set>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshBuilder.h"

namespace {

using engine::Color32;
using engine::Vector3;
using rendertest::kBlue;
using rendertest::kRed;

class WorldRenderTest : public rendertest::RenderTest {};

TEST_F(WorldRenderTest, NearerBoxCoversTheFartherOneWhateverTheDrawingOrder) {
    MakeCamera({0, 0, -10});
    std::vector<uint32_t> firstImage;
    for (bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst ? "red made first" : "blue made first");
        auto makeRed = [&] { return &MakeShape("red", {0, 0, -2}, {2, 2, 2}, kRed); };
        auto makeBlue = [&] { return &MakeShape("blue", {0, 0, 3}, {4, 4, 4}, kBlue); };
        // Exactly one of the two calls to makeRed runs in a pass, before or after the blue box is
        // made, so the order of creation changes while the scene stays the same.
        engine::MeshRenderer* red = redFirst ? makeRed() : nullptr;
        engine::MeshRenderer* blue = makeBlue();
        if (!red) red = makeRed();

        const render::FrameBuffer& frame = Draw();
        const int cx = frame.width() / 2, cy = frame.height() / 2;
        EXPECT_TRUE(Reddish(frame.PixelAt(cx, cy)));
        // The blue box is larger: it shows around the red one, never inside it.
        EXPECT_TRUE(Bluish(frame.PixelAt(cx + 135, cy)));
        // Red's front face is 7 units from the camera with a half width of 1, blue's 11 units with
        // a half width of 2. On screen they reach out in the ratio 1/7 to 2/11, so blue shows in a
        // rim about a quarter wider than red.
        EXPECT_TRUE(Reddish(frame.PixelAt(cx + 105, cy)));
        EXPECT_EQ(Count(frame, cx - 30, cy - 30, cx + 30, cy + 30, Bluish), 0);

        std::vector<uint32_t> image;
        for (int y = 0; y < frame.height(); ++y) image.insert(image.end(), frame.row(y), frame.row(y) + frame.width());
        // The first pass keeps its image and the second must match it pixel for pixel, smoothed
        // edges included.
        if (firstImage.empty()) {
            firstImage = image;
        } else {
            EXPECT_EQ(image, firstImage);
        }
        // This pass's boxes must be gone before the next makes its own, or four boxes would be
        // drawn; the step after the two calls lets the removal take effect.
        engine.Destroy(red->gameObject());
        engine.Destroy(blue->gameObject());
        StepFrames(1);
    }
}

TEST_F(WorldRenderTest, FacesTurnedDifferentlyGetDifferentShades) {
    // Looking down from above at a box turned by 40 degrees brings the top and two sides into
    // view.
    MakeCamera({0, 3, -6}, {25, 0, 0});
    engine::MeshRenderer& box = MakeShape("box", {0, 0, 0}, {2, 2, 2}, kRed);
    box.transform().SetEulerAngles({0, 40, 0});
    const render::FrameBuffer& frame = Draw();

    std::map<uint32_t, int> shades;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Color32 c = frame.PixelAt(x, y);
            // Pixels are grouped by their exact packed colour, so a face in one flat shade gathers
            // in a single entry. The black around the box is not reddish and stays out.
            if (Reddish(c)) ++shades[render::FrameBuffer::Pack(c)];
        }
    }
    // The top and two sides can be seen, each flat in its own shade; the smoothed edges
    // between them add a few pixels of in-between colours.
    int faces = 0;
    for (const auto& [shade, pixels] : shades) faces += pixels > 2000 ? 1 : 0;
    EXPECT_EQ(faces, 3);
}

TEST_F(WorldRenderTest, EdgesAreSmoothedWithInBetweenColours) {
    MakeCamera();
    // A red square over black, turned so that its edges are slanted.
    engine::MeshRenderer& box = MakeShape("box", {0, 0, 0}, {3, 3, 0.1f}, kRed);
    box.transform().SetEulerAngles({0, 0, 20});
    const render::FrameBuffer& frame = Draw();
    int full = 0, between = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const Color32 c = frame.PixelAt(x, y);
            if (c.r > 150)
                ++full;
            else if (c.r > 40 && c.g < 40)
                ++between;
        }
    }
    EXPECT_GT(full, 1000);
    // Along the four slanted edges, about a pixel wide.
    EXPECT_GT(between, 200);
}

TEST_F(WorldRenderTest, WithoutACameraOnlyTheBackgroundShows) {
    MakeShape("box", {0, 0, 0}, {2, 2, 2}, kRed);
    const render::FrameBuffer& frame = Draw(270, 480);
    // Compares with the exact background colour, so even a faint trace of the box would be
    // counted.
    EXPECT_EQ(Count(frame, 0, 0, frame.width(), frame.height(),
                    [](Color32 c) { return render::FrameBuffer::Pack(c) != render::Renderer::kBackground; }),
              0);
}

TEST_F(WorldRenderTest, HiddenRenderersAndShapesBehindTheCameraDrawNothing) {
    MakeCamera({0, 0, -10});
    // The camera stands at z = -10 and looks towards larger z, so this box is 5 units behind it.
    MakeShape("behind", {0, 0, -15}, {3, 3, 3}, kRed);
    engine::MeshRenderer& hidden = MakeShape("hidden", {0, 0, 0}, {3, 3, 3}, kRed);
    // Two separate ways to hide a shape: the renderer's own flag, and the activity of the object
    // that owns it.
    hidden.visible = false;
    engine::MeshRenderer& inactive = MakeShape("inactive", {1, 0, 0}, {3, 3, 3}, kRed);
    inactive.gameObject().SetActive(false);
    const render::FrameBuffer& frame = Draw();
    EXPECT_EQ(Count(frame, 0, 0, frame.width(), frame.height(), Reddish), 0);

    // The counter-check: the same box shows once its flag is set, so the zero above came from
    // hiding and not from a badly placed camera.
    hidden.visible = true;
    EXPECT_GT(Count(Draw(), 0, 0, frame.width(), frame.height(), Reddish), 1000);
}

TEST_F(WorldRenderTest, AGameMeshShowsItsCornerColoursAndSharesOneCallWithItsCopies) {
    MakeCamera({0, 0, -10});
    // Left half red, right half blue, tinted by each object's material.
    engine::MeshBuilder builder;
    builder.AddBox({{-1, 0, 0}}, {2, 2, 1}, kRed).AddBox({{1, 0, 0}}, {2, 2, 1}, kBlue);
    const std::shared_ptr<const engine::Mesh> mesh = builder.Build();
    engine::MeshRenderer& first = MakeShape("first", {0, 2, 0}, {1, 1, 1}, engine::Color::White());
    first.mesh = mesh;
    const render::FrameBuffer& frame = Draw(270, 480);
    const int cx = frame.width() / 2, cy = frame.height() / 2;
    const int y = cy - 80;  // the first object's middle row
    EXPECT_TRUE(Reddish(frame.PixelAt(cx - 20, y)));
    EXPECT_TRUE(Bluish(frame.PixelAt(cx + 20, y)));
    const int callsForOne = renderer->worldStats().drawCalls;

    engine::MeshRenderer& second = MakeShape("second", {0, -2, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    second.mesh = mesh;
    const render::FrameBuffer& both = Draw(270, 480);
    const Color32 tinted = both.PixelAt(cx - 20, cy + 80), full = both.PixelAt(cx - 20, y);
    EXPECT_TRUE(Reddish(full));
    EXPECT_LT(tinted.r, full.r * 3 / 4);  // half the material's light, the same corner colour
    EXPECT_GT(tinted.r, 2 * tinted.b);
    EXPECT_EQ(renderer->worldStats().drawCalls, callsForOne);
}

}  // namespace

namespace {

TEST_F(WorldRenderTest, AChangeOfCameraFadesInsteadOfCutting) {
    // One camera sees a red wall, the other a blue one; the view switches between them.
    engine::Camera& first = MakeCamera({0, 0, -10});
    MakeShape("red", {0, 0, 0}, {30, 30, 1}, kRed);
    MakeShape("blue", {100, 0, 0}, {30, 30, 1}, kBlue);
    Draw();
    engine::Camera& second = MakeCamera({100, 0, -10});
    first.gameObject().SetActive(false);
    EXPECT_TRUE(Reddish(Draw().PixelAt(270, 480)));  // the fade starts from the old view
    StepSeconds(0.25);
    const Color32 during = Draw().PixelAt(270, 480);
    EXPECT_GT(during.r, 40);  // still partly the old view
    EXPECT_GT(during.b, 40);  // already partly the new one
    StepSeconds(1);
    const Color32 after = Draw().PixelAt(270, 480);
    EXPECT_TRUE(Bluish(after) && after.r < 40);
    (void)second;
}

}  // namespace
