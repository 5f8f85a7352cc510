// Widgets that stand in the world: drawn where their object is, facing the camera,
// scaled with distance, and hidden by nearer solids.
#include "RenderFixture.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/WorldCanvas.h"

namespace {

using engine::Color32;

bool White(Color32 c) { return c.r > 230 && c.g > 230 && c.b > 230; }

class WorldWidgetTest : public rendertest::RenderTest {
protected:
    // A world label "7/15" at the origin, a unit tall, seen from 10 units away.
    WorldWidgetTest() {
        MakeCamera();
        engine::GameObject& holder = engine.CreateObject("Counter");
        holder.AddComponent<engine::WorldCanvas>().pixelsPerUnit = 100;
        label = &MakeBox("Count", holder, {-150, -50, 300, 100}).AddComponent<engine::Text>();
        label->text = "7/15";
        label->fontSize = 100;
        label->color = engine::Color::White();
        label->alignment = engine::TextAnchor::MiddleCenter;
    }
    int WhiteInCentre() {
        const render::FrameBuffer& frame = Draw();
        return Count(frame, 170, 430, 370, 530, White);
    }
    engine::Text* label = nullptr;
};

TEST_F(WorldWidgetTest, StandsAtItsObjectAndChangesWithItsText) {
    const int seen = WhiteInCentre();
    EXPECT_GT(seen, 300);
    // Nothing outside the label's projected box.
    EXPECT_EQ(Count(Draw(), 0, 0, 540, 960, White), seen);
    label->text = "15/15";
    EXPECT_NE(WhiteInCentre(), seen);
}

TEST_F(WorldWidgetTest, ANearerBoxHidesItAndAFartherOneDoesNot) {
    const int seen = WhiteInCentre();
    auto& wall = MakeShape("wall", {0, 0, 3}, {4, 4, 0.2f}, rendertest::kRed);
    EXPECT_NEAR(WhiteInCentre(), seen, 20);  // behind the label
    wall.transform().SetPosition({0, 0, -3});
    EXPECT_EQ(WhiteInCentre(), 0);
}

TEST_F(WorldWidgetTest, FarAwayItIsSmaller) {
    const int near = WhiteInCentre();
    label->gameObject().transform().parent()->SetPosition({0, 0, 10});
    const int far = WhiteInCentre();
    EXPECT_GT(far, 0);
    EXPECT_LT(far, near / 2);
}

}  // namespace
