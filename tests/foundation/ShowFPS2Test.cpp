/*
 * Drives the frame counter with a fake clock to get exact rates, once with a text widget supplied
 * and once with the label it makes itself. Frames moves the clock before each engine step, so the
 * first step already sees 0.125 s.
 */
#include "foundation/ShowFPS2.h"

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

// Real time is the test's: each frame takes kFrameSeconds of it.
class ShowFPS2Test : public testsupport::EngineTest {
protected:
    // An exact binary fraction, so the sums carry no rounding error and the interval limits can be
    // tested exactly.
    static constexpr double kFrameSeconds = 0.125;
    ShowFPS2Test() {
        engine.SetRealTimeSource([this] { return realNow; });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            realNow += kFrameSeconds;
            engine.Step();
        }
    }
    double realNow = 0;
};

TEST_F(ShowFPS2Test, MeasuresFramesOverTheIntervalIntoTheTextWidget) {
    engine::GameObject& ui = engine.CreateObject("UI");
    ui.AddComponent<engine::RectTransform>();
    ui.AddComponent<engine::Canvas>();
    engine::Text& text = engine.CreateObject("Fps", &ui.transform()).AddComponent<engine::Text>();
    ShowFPS2& fps = ui.AddComponent<ShowFPS2>();
    // Set before the first frame, so the component starts with a widget and makes no label.
    fps.m_Text = &text;

    Frames(1);  // starts at 0.125 s
    EXPECT_EQ(text.text, "FPS:0.00");
    Frames(4);  // 0.625 s: 0.5 s have passed, not more
    EXPECT_EQ(text.text, "FPS:0.00");
    // The starting frame is counted but its time is not: 6 / 0.625 = 9.6, above the steady 8 per
    // second.
    Frames(1);  // 0.75 s: 6 frames in 0.625 s
    EXPECT_EQ(text.text, "FPS:9.60");
    EXPECT_FLOAT_EQ(fps.fps(), 9.6f);

    fps.UpdateInterval = 1.0f;
    // After eight of these exactly 1 s has passed, which is not enough; the ninth gives 9 / 1.125
    // = 8.
    Frames(9);  // 1.875 s: 9 frames in 1.125 s
    EXPECT_EQ(text.text, "FPS:8.00");
    EXPECT_EQ(engine.FindIncludingInactive(ShowFPS2::LABEL_OBJECT_NAME), nullptr);
}

TEST_F(ShowFPS2Test, WithoutATextWidgetItShowsItsOwnLabelAtTheTopLeft) {
    engine::GameObject& holder = engine.CreateObject("Stats");
    ShowFPS2& fps = holder.AddComponent<ShowFPS2>();
    Frames(6);

    engine::GameObject* label = engine.Find(ShowFPS2::LABEL_OBJECT_NAME);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(fps.display(), label->GetComponentInChildren<engine::Text>());
    // The component's own label has a space after the colon, unlike the supplied widget.
    EXPECT_EQ(fps.display()->text, "FPS: 9.60");
    const engine::Rect rect = fps.display()->rectTransform()->worldRect();
    EXPECT_FLOAT_EQ(rect.x, 100);
    // y counts from the bottom: 100 of margin and 200 of height below the top edge.
    EXPECT_FLOAT_EQ(rect.y, engine::Canvas::kReferenceHeight - 100 - 200);
    EXPECT_FLOAT_EQ(rect.width, 200);
    EXPECT_FLOAT_EQ(rect.height, 200);
    EXPECT_GT(label->GetComponent<engine::Canvas>()->sortOrder, 0);

    // The label is a separate object, yet it must follow its holder when that is hidden, shown or
    // destroyed.
    holder.SetActive(false);
    EXPECT_FALSE(label->activeSelf());
    holder.SetActive(true);
    EXPECT_TRUE(label->activeSelf());
    engine.Destroy(holder);
    StepFrames(2);
    EXPECT_EQ(engine.FindIncludingInactive(ShowFPS2::LABEL_OBJECT_NAME), nullptr);
}

}  // namespace
