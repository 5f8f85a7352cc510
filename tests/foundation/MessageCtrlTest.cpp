/*
 * Checks the popup end to end on a hand-built canvas: static calls show a text, a simulated tap on
 * the close button hides it. MakePopup builds the object tree through Box and wires it into the
 * component, but the component starts only when a frame is stepped, so showing works after
 * StepFrames and not before. Tap drives the same pointer input that the tests query by raycast.
 */
#include "foundation/MessageCtrl.h"

#include <gtest/gtest.h>

#include "FoundationFixture.h"
#include "foundation/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class MessageCtrlTest : public testsupport::EngineTest {
protected:
    // The click hook is static and outlives a test, while a test's lambda captures its locals by
    // reference, so each test begins with none set.
    void SetUp() override { MessageCtrl::s_PlayButtonClick = nullptr; }

    // An object covering `inParent`: reference pixels from the parent's lower left corner.
    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Rect inParent) {
        engine::GameObject& object = engine.CreateObject(name, &parent.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at the lower left corner, the anchored position is the
        // box's own lower left corner and the size delta its full size.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(inParent.size());
        rect.SetAnchoredPosition(inParent.min());
        return object;
    }

    // The popup as a scene would hold it: hidden, a panel with its text and close button.
    MessageCtrl& MakePopup() {
        engine::GameObject& canvas = engine.CreateObject("UI");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& panel = Box("MessagePanel", canvas, {140, 800, 800, 400});
        panel.AddComponent<engine::Image>();
        engine::GameObject& content = Box("Content", panel, {20, 150, 760, 200});
        engine::GameObject& close = Box("Close", panel, {320, 20, 160, 100});  // 460..620 x 820..920 on the canvas
        panel.SetActive(false);

        // The component sits on the canvas, not on the panel it hides, so its own object stays
        // active and can start while the panel is inactive.
        MessageCtrl& ctrl = canvas.AddComponent<MessageCtrl>();
        ctrl.mainPart = &panel;
        ctrl.contentText = &content.AddComponent<engine::Text>();
        ctrl.closeBtn = &close.AddComponent<engine::Button>();
        return ctrl;
    }

    void Tap(engine::Vector2 at) {
        // Press and release hit the same point before the one frame step.
        input.PointerDown(0, at);
        input.PointerUp(0, at);
        StepFrames(1);
    }

    engine::PointerInput input{engine};
};

TEST_F(MessageCtrlTest, ShowsTheTextAndTheCloseButtonHidesItWithAClick) {
    MessageCtrl& ctrl = MakePopup();
    int clicks = 0;
    MessageCtrl::s_PlayButtonClick = [&] { ++clicks; };
    StepFrames(1);  // the popup starts

    MessageCtrl::ShowMessage("You need more keys");
    EXPECT_TRUE(ctrl.mainPart->activeInHierarchy());
    EXPECT_EQ(ctrl.contentText->text, "You need more keys");
    // The point also lies inside the panel, which has an image; the button, its child, must win
    // the hit.
    EXPECT_EQ(input.Raycast({540, 870}), &ctrl.closeBtn->gameObject());

    Tap({540, 870});
    EXPECT_FALSE(ctrl.mainPart->activeSelf());
    EXPECT_EQ(clicks, 1);

    // Without a sound manager closing is silent; showing again replaces the text.
    MessageCtrl::s_PlayButtonClick = nullptr;
    MessageCtrl::ShowMessage("Sorry.no videos.\nPlease try later.");
    EXPECT_EQ(ctrl.contentText->text, "Sorry.no videos.\nPlease try later.");
    Tap({540, 870});
    EXPECT_FALSE(ctrl.mainPart->activeSelf());
    EXPECT_EQ(clicks, 1);
}

TEST_F(MessageCtrlTest, BeforeAnyPopupStartedThereIsNothingToShow) {
    ConsoleRecorder console;
    Log::LOG_ENABLED = true;
    MessageCtrl::ShowMessage("early");  // no popup at all
    MessageCtrl& ctrl = MakePopup();
    MessageCtrl::ShowMessage("early");  // made, not started yet
    EXPECT_FALSE(ctrl.mainPart->activeSelf());
    EXPECT_EQ(ctrl.contentText->text, "");
    EXPECT_EQ(console.Texts().size(), 2u);

    StepFrames(1);
    MessageCtrl::ShowMessage("now");
    EXPECT_TRUE(ctrl.mainPart->activeSelf());

    // This destroys the canvas with the whole popup, so ctrl must not be used below.
    engine.Destroy(ctrl.gameObject());
    StepFrames(1);
    EXPECT_EQ(MessageCtrl::Instance(), nullptr);
    MessageCtrl::ShowMessage("late");  // the popup is gone: a debug line, no crash
    // Two early calls and the late one each logged a line; the successful "now" logged none.
    EXPECT_EQ(console.Texts().size(), 3u);
}

}  // namespace
