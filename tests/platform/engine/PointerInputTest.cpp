/*
 * Plays presses, moves and lifts in reference-screen units against small widget scenes and checks
 * which object each one reaches. The pointer calls only queue events; StepFrames runs the frame
 * that delivers them, so a test queues a gesture, steps, and then reads the result. Recorded
 * widgets append "name:Event" to a shared log in the order of delivery, while buttons are checked
 * through click counters. Raycast answers at once from the scene as it stands, without a frame.
 * Because the log grows over the whole test, it is cleared before each further gesture that is
 * compared.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

class PointerInputTest : public uitest::UiTest {};

TEST_F(PointerInputTest, TopmostWidgetTakesThePointer) {
    // The second argument is the canvas's sort order, which outranks the order of creation.
    GameObject& low = MakeCanvas("low", 0);
    GameObject& high = MakeCanvas("high", 5);
    // Created first but drawn on top: its canvas sorts higher.
    Record(MakeWidget<Image>("badge", high, {400, 800, 200, 200}).gameObject());
    Record(MakeWidget<Image>("back", low, {0, 0, 1080, 1920}).gameObject());
    Record(MakeWidget<Image>("card", low, {300, 700, 400, 400}).gameObject());
    Record(MakeWidget<Image>("cover", low, {300, 700, 100, 100}).gameObject());  // later sibling: on top of card

    // This point lies in the badge, the card and the back at once; the badge wins through its
    // canvas although the other two were made later.
    EXPECT_EQ(input.Raycast({500, 900})->name, "badge");
    EXPECT_EQ(input.Raycast({350, 750})->name, "cover");
    EXPECT_EQ(input.Raycast({650, 1050})->name, "card");
    EXPECT_EQ(input.Raycast({50, 50})->name, "back");

    input.PointerDown(0, {650, 1050});
    // The finger travels 150 units on both axes, about 212 in all, which is well past the drag
    // threshold.
    input.PointerMove(0, {500, 900});
    input.PointerUp(0, {500, 900});
    EXPECT_TRUE(log.empty()) << "events wait for the frame's input phase";
    StepFrames(1);
    // The press began a drag on the card; it ends with a drop on what lies under the
    // finger, and the lifted finger leaves everything.
    EXPECT_EQ(log, (Log{"card:Enter", "card:Down", "card:Exit", "badge:Enter", "card:BeginDrag", "card:Drag", "card:Up",
                        "badge:Drop", "card:EndDrag", "badge:Exit"}));
}

TEST_F(PointerInputTest, EventsBubbleToTheNearestHandlerAndSkipInactiveWidgets) {
    GameObject& canvas = MakeCanvas("ui");
    auto& button = MakeWidget<Button>("play", canvas, {100, 100, 300, 120});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The label covers the button and catches the pointer; the click goes up to the button.
    GameObject& label = engine.CreateObject("label", &button.transform());
    // Stretched, the label takes the button's rectangle, 100 to 400 across and 100 to 220 up, so
    // the tap at (250, 160) meets the label first.
    label.AddComponent<RectTransform>().StretchToParent();
    label.AddComponent<Text>().text = "Play";
    // Made last and covering the whole screen, this image would take the tap if inactive objects
    // still counted.
    GameObject& hidden = MakeWidget<Image>("hidden", canvas, {0, 0, 1080, 1920}).gameObject();
    hidden.SetActive(false);

    EXPECT_EQ(input.Raycast({250, 160}), &label);
    Tap({250, 160});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, OverlayThatCatchesNothingPassesDragsButItsButtonsTakeTaps) {
    GameObject& game = MakeCanvas("game", 0);
    uitest::PointerRecorder& touch = Record(MakeWidget<Image>("touch", game, {0, 0, 1080, 1920}).gameObject());
    GameObject& menu = MakeCanvas("menu", 10);
    // The panel covers the screen on the higher canvas, so with its raycast target left on, no
    // drag would reach the touch area below.
    MakeWidget<Image>("panel", menu, {0, 0, 1080, 1920}).raycastTarget = false;
    auto& skin = MakeWidget<Button>("skin", menu, {40, 1700, 200, 160});
    int clicks = 0;
    skin.onClick.AddListener([&] { ++clicks; });

    input.PointerDown(0, {540, 600});
    // Both moves give a Drag line, so the first 20 units already begin the drag. Having become a
    // drag, the press ends without a Click.
    input.PointerMove(0, {560, 600});
    input.PointerMove(0, {600, 600});
    input.PointerUp(0, {600, 600});
    StepFrames(1);
    EXPECT_EQ(log, (Log{"touch:Enter", "touch:Down", "touch:BeginDrag", "touch:Drag", "touch:Drag", "touch:Up",
                        "touch:Drop", "touch:EndDrag", "touch:Exit"}));
    // The delta is the last step alone, 600 - 560 = 40, not the 60 travelled since the press; the
    // press position stays where the finger went down.
    EXPECT_EQ(touch.lastData.delta, (Vector2{40, 0}));
    EXPECT_EQ(touch.lastData.pressPosition, (Vector2{540, 600}));

    log.clear();
    // The point is inside the skin button, which spans 40 to 240 across and 1700 to 1860 up.
    Tap({100, 1750});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty()) << "the touch area under the button hears nothing";
}

// One unit below the threshold is still a click, and exactly the threshold is already a drag, so
// the limit itself belongs to the drag. Drag and click exclude each other in each case.
TEST_F(PointerInputTest, DragBeginsAtTheThresholdAndAClickNeedsNoDrag) {
    struct Case {
        float move;
        bool dragged;
        bool clicked;
    };
    const Case cases[] = {
        {0, false, true},
        {PointerInput::kDragThreshold - 1, false, true},
        {PointerInput::kDragThreshold, true, false},
        {200, true, false},
    };
    GameObject& canvas = MakeCanvas("ui");
    Record(MakeWidget<Image>("area", canvas, {0, 0, 1080, 1920}).gameObject());
    for (const Case& c : cases) {
        log.clear();
        input.PointerDown(3, {500, 500});
        // The move and the lift share one position, so the distance under test is the whole travel
        // of the gesture.
        input.PointerMove(3, {500, 500 + c.move});
        input.PointerUp(3, {500, 500 + c.move});
        StepFrames(1);
        const bool dragged = std::find(log.begin(), log.end(), "area:BeginDrag") != log.end();
        const bool clicked = std::find(log.begin(), log.end(), "area:Click") != log.end();
        EXPECT_EQ(dragged, c.dragged) << "move " << c.move;
        EXPECT_EQ(clicked, c.clicked) << "move " << c.move;
    }
}

TEST_F(PointerInputTest, ClickNeedsTheUpOverThePressedButton) {
    GameObject& canvas = MakeCanvas("ui");
    auto& ok = MakeWidget<Button>("ok", canvas, {100, 100, 200, 100});
    MakeWidget<Image>("back", canvas, {0, 0, 1080, 1920});
    // The back image was made after the button and would cover it; as last sibling the button is
    // on top again and gets the presses.
    ok.transform().SetAsLastSibling();
    int clicks = 0;
    ok.onClick.AddListener([&] { ++clicks; });

    input.PointerDown(0, {150, 150});
    input.PointerMove(0, {150, 600});  // no drag handler anywhere: no drag begins
    input.PointerUp(0, {150, 600});
    StepFrames(1);
    EXPECT_EQ(clicks, 0) << "released off the button";

    input.PointerDown(0, {150, 150});
    // Leaving the button does not cancel the press. What counts is where the finger lifts: (160,
    // 160) is inside the button's 100 to 300 by 100 to 200.
    input.PointerMove(0, {150, 600});
    input.PointerMove(0, {160, 160});
    input.PointerUp(0, {160, 160});
    StepFrames(1);
    EXPECT_EQ(clicks, 1) << "slid off and back on";

    ok.interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, MultiTouchSwitchKeepsOnlyTheFirstFinger) {
    GameObject& canvas = MakeCanvas("ui");
    Record(MakeWidget<Image>("left", canvas, {0, 0, 540, 1920}).gameObject());
    Record(MakeWidget<Image>("right", canvas, {540, 0, 540, 1920}).gameObject());

    // With the switch off, a second finger that lands while the first is held is dropped whole:
    // neither its press nor its lift shows up for the right half.
    input.multiTouchEnabled = false;
    input.PointerDown(0, {100, 100});
    input.PointerDown(1, {900, 100});
    input.PointerUp(1, {900, 100});
    input.PointerUp(0, {100, 100});
    StepFrames(1);
    EXPECT_EQ(log, (Log{"left:Enter", "left:Down", "left:Up", "left:Click", "left:Exit"}));

    log.clear();
    input.multiTouchEnabled = true;
    input.PointerDown(0, {100, 100});
    input.PointerDown(1, {900, 100});
    StepFrames(1);
    // Neither finger has been lifted, so both still count as pressed.
    EXPECT_EQ(input.pressedPointerCount(), 2);
    EXPECT_EQ(log, (Log{"left:Enter", "left:Down", "right:Enter", "right:Down"}));
}

TEST_F(PointerInputTest, PrimaryPointerCanBePolledEachFrame) {
    // No canvas exists here, so polling works without any widget being hit, and the primary
    // pointer need not have the id 0.
    input.PointerDown(7, {10, 20});
    StepFrames(1);
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    input.PointerMove(7, {30, 40});
    StepFrames(1);
    // The down flag holds for the one frame that delivered the press; the held state is polled
    // with GetPointer.
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_EQ(input.pointerPosition(), (Vector2{30, 40}));
    input.PointerUp(7, {50, 60});
    StepFrames(1);
    // In the frame of the lift the up flag is set, the pointer no longer counts as held, and the
    // position is that of the lift.
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    EXPECT_EQ(input.pointerPosition(), (Vector2{50, 60}));
}

TEST(PointerScaling, WindowPixelsMapToTheReferenceScreen) {
    struct Case {
        int width, height;
        Vector2 window;
        Vector2 reference;
    };
    // The picture keeps its shape, is centred in the window and has y running upwards. In a 1920 x
    // 1080 window the scale is 1080 / 1920 = 0.5625, the picture is 607.5 wide, and each side bar
    // is (1920 - 607.5) / 2 = 656.25. On the tall phone the scale is 1 and the bars are (2400 -
    // 1920) / 2 = 240 high, so window y 240 is the picture's top, 1920.
    const Case cases[] = {
        {1080, 1920, {0, 0}, {0, 1920}},                                              // same size: only y flips
        {540, 960, {270, 480}, {540, 960}},                                           // half size
        {540, 960, {540, 960}, {1080, 0}},     {1920, 1080, {960, 540}, {540, 960}},  // landscape: bars left and right
        {1920, 1080, {656.25f, 0}, {0, 1920}},                                        // the picture's upper-left corner
        {1080, 2400, {540, 240}, {540, 1920}},  // tall phone: bars above and below
    };
    for (const Case& c : cases) {
        const Vector2 got = PointerInput::WindowToReference(c.window, c.width, c.height);
        EXPECT_NEAR(got.x, c.reference.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(got.y, c.reference.y, 1e-3) << c.width << "x" << c.height;
        // The way back must undo the bars, the scale and the flip, up to float rounding.
        const Vector2 back = PointerInput::ReferenceToWindow(got, c.width, c.height);
        EXPECT_NEAR(back.x, c.window.x, 1e-3);
        EXPECT_NEAR(back.y, c.window.y, 1e-3);
    }
    // A window without a size has no scale to divide by; the answer is the origin.
    EXPECT_EQ(PointerInput::WindowToReference({5, 5}, 0, 0), (Vector2{}));
}

}  // namespace

TEST_F(PointerInputTest, TheTargetFollowsEveryChangeOfTheHierarchyActivityAndRectangles) {
    GameObject& canvas = MakeCanvas("ui");
    GameObject& back = MakeWidget<Image>("back", canvas, {0, 0, 1080, 1920}).gameObject();
    GameObject& panel = MakeWidget<Image>("panel", canvas, {100, 100, 400, 400}).gameObject();
    auto& card = MakeWidget<Image>("card", panel, {100, 100, 200, 200});
    const Vector2 at{260, 260};  // inside the card (200 to 400), which lies inside the panel
    // Kept so that a later step can put the card back exactly where it was.
    const Vector2 home = card.rectTransform()->anchoredPosition();
    // A raycast that meets nothing gives null, shown here as "-" to keep the comparison between
    // strings.
    const auto hit = [&](Vector2 point) {
        GameObject* object = input.Raycast(point);
        return object ? object->name : std::string("-");
    };
    ASSERT_EQ(hit(at), "card");
    // Each step changes the scene; the raycast right after it must see the change.
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // Declared outside the steps because one step creates the cover and a later one destroys it;
    // the lambdas hold it by reference.
    GameObject* cover = nullptr;
    const Step steps[] = {
        {"rectangle moved away",
         [&] {
             // A shift of 300 is more than the card's size of 200, so the card leaves the point
             // while the panel still covers it.
             card.rectTransform()->SetAnchoredPosition(home + Vector2{300, 300});
         },
         "panel"},
        {"rectangle moved back", [&] { card.rectTransform()->SetAnchoredPosition(home); }, "card"},
        {"rectangle shrunk",
         [&] {
             card.rectTransform()->SetSizeDelta({50, 50});
         },
         "panel"},
        {"rectangle grown back",
         [&] {
             card.rectTransform()->SetSizeDelta({200, 200});
         },
         "card"},
        {"parent moved by its transform",
         [&] {
             // The card moves with its parent, so both leave the point and only the back remains.
             panel.transform().Translate({600, 0, 0});
         },
         "back"},
        {"parent moved back",
         [&] {
             panel.transform().Translate({-600, 0, 0});
         },
         "card"},
        {"catches nothing", [&] { card.raycastTarget = false; }, "panel"},
        {"catches again", [&] { card.raycastTarget = true; }, "card"},
        {"disabled", [&] { card.SetEnabled(false); }, "panel"},
        {"enabled", [&] { card.SetEnabled(true); }, "card"},
        {"parent deactivated", [&] { panel.SetActive(false); }, "back"},
        {"parent activated", [&] { panel.SetActive(true); }, "card"},
        {"a new widget on top",
         [&] {
             // As the newest child of the canvas it lies above the panel and, with it, the panel's
             // card.
             cover = &MakeWidget<Image>("cover", canvas, {0, 0, 600, 600}).gameObject();
         },
         "cover"},
        {"the panel brought to the top", [&] { panel.transform().SetAsLastSibling(); }, "card"},
        {"re-parented under the back", [&] { panel.transform().SetParent(&back.transform()); }, "cover"},
        {"the cover destroyed", [&] { engine.Destroy(*cover); }, "card"},
    };
    // The steps build on each other and must run in this order: each starts from the scene the one
    // before left behind.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // No frame is stepped between the change and the raycast, so a remembered target has to be
        // dropped by the change itself.
        EXPECT_EQ(hit(at), step.expected);
    }
    StepFrames(1);  // the destroyed cover's memory goes
    // Asked again once the object is really gone, since a hit list that still held it would now
    // point to freed memory.
    EXPECT_EQ(hit(at), "card");
}
