/*
 * Checks widgets on a canvas of 1080 x 1920 whose origin is the bottom-left corner, with y
 * pointing up. Most tests place widgets by rectangle, send taps or drags through the pointer
 * input, and then read the widget's state or what its listeners heard. The layout test needs no
 * input: it changes anchors, sizes, scale and position in turn, so its later figures depend on the
 * earlier steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/ToggleGroup.h"

using namespace engine;

namespace {

class WidgetTest : public uitest::UiTest {};

TEST_F(WidgetTest, RectanglesFollowAnchorsPivotsAndTheParentChain) {
    GameObject& canvas = MakeCanvas("ui");
    EXPECT_EQ(canvas.GetComponent<RectTransform>()->worldRect(), (Rect{0, 0, 1080, 1920}));

    // A bar pinned to the top-right corner, 20 pixels in.
    GameObject& bar = engine.CreateObject("bar", &canvas.transform());
    auto& barRect = bar.AddComponent<RectTransform>();
    barRect.SetAnchors({1, 1}, {1, 1});
    barRect.SetPivot({1, 1});
    barRect.SetSizeDelta({228, 80});
    barRect.SetAnchoredPosition({-20, -20});
    // The pivot lands 20 in from the corner (1080, 1920), at (1060, 1900). As it is the bar's own
    // top-right corner, the origin is 1060 - 228 = 832 and 1900 - 80 = 1820.
    EXPECT_EQ(barRect.worldRect(), (Rect{832, 1820, 228, 80}));

    // A child stretched over the bar with a 10-pixel margin, scaled to half around its centre.
    GameObject& fill = engine.CreateObject("fill", &bar.transform());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.StretchToParent();
    // For a stretched rectangle the size delta is added to the parent's size: 228 - 20 = 208 and
    // 80 - 20 = 60.
    fillRect.SetSizeDelta({-20, -20});
    EXPECT_EQ(fillRect.rect().size(), (Vector2{208, 60}));
    EXPECT_EQ(fillRect.worldRect(), (Rect{842, 1830, 208, 60}));
    fill.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Scale acts around the centre (946, 1860) and shows in worldRect; rect keeps the unscaled
    // size, as the 208 x 80 below shows.
    EXPECT_EQ(fillRect.worldRect(), (Rect{946 - 52, 1860 - 15, 104, 30}));

    // Growing the bar keeps its corner pin and resizes the stretched child.
    barRect.SetSizeDelta({228, 100});
    EXPECT_EQ(barRect.worldRect(), (Rect{832, 1800, 228, 100}));
    EXPECT_EQ(fillRect.rect().size(), (Vector2{208, 80}));

    // Moving the bar through its transform moves it on the canvas.
    bar.transform().SetPosition({540, 960, 0});
    EXPECT_EQ(barRect.worldRect(), (Rect{540 - 228, 960 - 100, 228, 100}));
    // The position set is that of the pivot, and the anchored position counts from the anchor: 540
    // - 1080 and 960 - 1920. Local points count from the pivot, so (500, 900) becomes (-40, -60).
    EXPECT_EQ(barRect.anchoredPosition(), (Vector2{-540, -960}));
    EXPECT_EQ(barRect.ScreenPointToLocalPoint({500, 900}), (Vector2{-40, -60}));
}

TEST_F(WidgetTest, ButtonListenersAreAddedRemovedAndInvoked) {
    GameObject& canvas = MakeCanvas("ui");
    auto& button = MakeWidget<Button>("ok", canvas, {0, 0, 100, 100});
    std::vector<std::string> heard;
    const int first = button.onClick.AddListener([&] { heard.push_back("first"); });
    // A listener that removes itself still runs this time, not the next.
    int second = 0;
    // second is captured by reference because its value is known only after AddListener returns.
    second = button.onClick.AddListener([&] {
        heard.push_back("second");
        button.onClick.RemoveListener(second);
    });
    Tap({50, 50});
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    Tap({50, 50});
    EXPECT_EQ(heard.back(), "first");
    EXPECT_EQ(button.onClick.listenerCount(), 1);
    EXPECT_TRUE(button.onClick.RemoveListener(first));
    EXPECT_FALSE(button.onClick.RemoveListener(first));
    button.onClick.Invoke();
    // Two calls came from the first tap and one from the second; invoking without listeners adds
    // nothing.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(WidgetTest, TogglesFlipAndAGroupKeepsOneOn) {
    GameObject& canvas = MakeCanvas("ui");
    auto& group = canvas.AddComponent<ToggleGroup>();
    auto& sound = MakeWidget<Toggle>("sound", canvas, {0, 0, 100, 100});
    auto& music = MakeWidget<Toggle>("music", canvas, {200, 0, 100, 100});
    auto& check = MakeWidget<Image>("check", canvas, {0, 0, 10, 10});
    // Takes the check mark out of hit testing, so it cannot catch presses meant for the toggle it
    // partly covers.
    check.raycastTarget = false;
    sound.graphic = Handle<Widget>(&check);
    std::vector<bool> changes;
    sound.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    Tap({50, 50});
    EXPECT_TRUE(sound.isOn());
    EXPECT_TRUE(check.enabled());
    Tap({50, 50});
    EXPECT_FALSE(sound.isOn());
    EXPECT_FALSE(check.enabled());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    sound.SetGroup(&group);
    music.SetGroup(&group);
    Tap({50, 50});
    Tap({250, 50});
    EXPECT_FALSE(sound.isOn()) << "turning music on turned sound off";
    EXPECT_TRUE(music.isOn());
    Tap({250, 50});
    EXPECT_TRUE(music.isOn()) << "without switch-off the group keeps one on";
    group.allowSwitchOff = true;
    Tap({250, 50});
    EXPECT_FALSE(group.AnyTogglesOn());
    sound.SetIsOnWithoutNotify(true);
    // Two changes came from the ungrouped taps, then one from switching on and one from the group
    // switching off; the silent set adds none.
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(WidgetTest, FillAmountStaysWithinZeroAndOne) {
    GameObject& canvas = MakeCanvas("ui");
    auto& ring = MakeWidget<Image>("ring", canvas, {0, 0, 100, 100});
    // NaN compares false with both limits, so an ordinary clamp would let it through; here it has
    // to end as 0.
    const std::pair<float, float> cases[] = {
        {-0.5f, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.7f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& [given, kept] : cases) {
        ring.SetFillAmount(given);
        EXPECT_EQ(ring.fillAmount(), kept) << given;
    }
    ring.sprite = std::make_shared<Sprite>("ring", std::make_shared<Texture2D>(64, 32));
    ring.SetNativeSize();
    EXPECT_EQ(ring.spriteName(), "ring");
    EXPECT_EQ(ring.rectTransform()->rect().size(), (Vector2{64, 32}));
}

TEST_F(WidgetTest, ScrollViewDragsItsContentWithinBounds) {
    GameObject& canvas = MakeCanvas("ui");
    auto& view = MakeWidget<ScrollRect>("list", canvas, {0, 0, 1000, 600});
    view.horizontal = false;
    GameObject& content = engine.CreateObject("content", &view.transform());
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0, 1}, {0, 1});
    contentRect.SetPivot({0, 1});
    contentRect.SetSizeDelta({1000, 1000});
    contentRect.SetAnchoredPosition({0, 0});
    view.content = Handle<RectTransform>(&contentRect);
    int clicks = 0;
    auto& card = MakeWidget<Button>("card", canvas, {0, 0, 1000, 100});
    card.transform().SetParent(&content.transform());
    card.onClick.AddListener([&] { ++clicks; });

    // The press lands on the card, but the drag that follows goes to the view, so the release
    // sends no click. From y 50 to 300 the content moves the full 250, and the 20 sideways are
    // ignored.
    input.PointerDown(0, {500, 50});
    input.PointerMove(0, {520, 150});
    input.PointerMove(0, {520, 300});
    input.PointerUp(0, {520, 300});
    StepFrames(1);
    EXPECT_EQ(view.contentOffset(), (Vector2{0, 250})) << "only vertical, the card's press became a scroll";
    EXPECT_EQ(clicks, 0);
    view.SetContentOffset({0, 9999});
    // The limit is the content height minus the view height, 1000 - 600.
    EXPECT_EQ(view.contentOffset(), (Vector2{0, 400}));
    view.SetContentOffset({0, -50});
    EXPECT_EQ(view.contentOffset(), (Vector2{0, 0}));
}

}  // namespace
