// The UI probe reads a hand-built canvas as a script or a designer would see it.
#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/render/Overlay.h"
#include "platform/render/UiProbe.h"

namespace {

using engine::Rect;
using render::UiProbe;

// Each test builds widgets on a canvas, calls probe.Take to record what the canvas then holds, and
// checks the recorded entries by path, in order or as JSON. Entries are read from that record, so
// Take has to follow the last change to the scene, and a later change needs another Take. Most
// lookups go through Entry, which insists on exactly one match; tests about missing or ambiguous
// paths ask probe.Find directly. Overlays are not part of the scene, so they are handed to Take as
// a separate list.
class UiProbeTest : public rendertest::RenderTest {
protected:
    UiProbeTest() : canvas(MakeCanvas()) {}

    // Looks up a path that must match exactly one entry. On a miss or an ambiguous path the
    // expectation fails, but an empty entry is returned in place of the null pointer, so the test
    // runs on and reports its other mismatches.
    const UiProbe::Entry& Entry(const std::string& path) {
        const UiProbe::Match match = probe.Find(path);
        EXPECT_EQ(match.count, 1) << path;
        static const UiProbe::Entry none;
        return match.entry ? *match.entry : none;
    }

    engine::GameObject& canvas;
    UiProbe probe;
};

// The listed widgets must each have a name that occurs once, because Entry finds them by name
// alone.
TEST_F(UiProbeTest, HiddenClippedFadedAndOffScreenWidgetsAreNotVisible) {
    MakeWidget<engine::Image>("shown", canvas, {100, 100, 200, 200});
    MakeWidget<engine::Image>("disabled", canvas, {100, 100, 200, 200}).SetEnabled(false);
    MakeWidget<engine::Image>("faded", canvas, {100, 100, 200, 200}).color.a = 0;
    MakeWidget<engine::Text>("faded text", canvas, {100, 100, 200, 200}).color = {1, 1, 1, 0};
    // The canvas is 1080 wide, so a left edge at 1100 puts the whole widget past the right side.
    MakeWidget<engine::Image>("off screen", canvas, {1100, 100, 200, 200});
    // Covers x 1000 to 1200 and y -100 to 100. The 80 x 100 corner on the canvas is enough to
    // count as visible.
    MakeWidget<engine::Image>("partly on screen", canvas, {1000, -100, 200, 200});
    // A width of zero leaves nothing to see, even though the position is on the canvas.
    MakeWidget<engine::Image>("no area", canvas, {100, 100, 0, 200});
    auto& view = MakeWidget<engine::ScrollRect>("view", canvas, {100, 1000, 400, 400});
    // Children are placed from the viewport's lower left corner.
    MakeWidget<engine::Image>("clipped away", view.gameObject(), {500, 0, 100, 100});
    // Spans 350 to 450 in a viewport 400 wide, so half of it is cut off and it still counts as
    // visible. Its neighbour above starts at 500, wholly outside.
    MakeWidget<engine::Image>("in the viewport", view.gameObject(), {350, 0, 100, 100});
    // Inactive is different from disabled: a disabled widget is listed as not visible, an inactive
    // one gets no entry at all, hence the separate check on Find below.
    MakeWidget<engine::Image>("inactive", canvas, {100, 100, 200, 200}).gameObject().SetActive(false);
    probe.Take(engine);

    const std::vector<std::pair<std::string, bool>> cases = {
        {"shown", true},         {"disabled", false},        {"faded", false},   {"faded text", false},
        {"off screen", false},   {"partly on screen", true}, {"no area", false}, {"view", true},
        {"clipped away", false}, {"in the viewport", true},
    };
    for (const auto& [name, visible] : cases) EXPECT_EQ(Entry(name).visible, visible) << name;
    EXPECT_EQ(probe.Find("inactive").count, 0);
}

// The expected order is a parent before its children, siblings in the order they were made, and
// canvases by sort order.
TEST_F(UiProbeTest, ListsKindsTextsStatesAndRectanglesInDrawingOrder) {
    engine::GameObject& panel = MakeBox("Panel", canvas, {0, 0, 1080, 1920});
    auto& ok = MakeWidget<engine::Button>("OK Button", panel, {340, 200, 400, 120});
    auto& label = MakeWidget<engine::Text>("Label", ok.gameObject(), {340, 200, 400, 120});
    label.text = "OK";
    label.fontSize = 48;
    MakeWidget<engine::Button>("Buy Button", panel, {340, 400, 400, 120}).interactable = false;
    auto& sound = MakeWidget<engine::Toggle>("Sound", panel, {100, 600, 120, 120});
    sound.SetIsOnWithoutNotify(true);
    auto& ring = MakeWidget<engine::Image>("Ring", panel, {100, 800, 200, 200});
    ring.type = engine::Image::Type::Filled;
    ring.SetFillAmount(0.25f);
    ring.color = {1, 0, 0, 0.5f};
    // Sort order 5 is above the default 0 of the first canvas, so this canvas and its text come
    // last in the list.
    engine::GameObject& top = MakeCanvas("Top", 5);
    MakeWidget<engine::Text>("Toast", top, {0, 0, 1080, 100}).text = "Saved";
    probe.Take(engine);

    std::vector<std::string> paths;
    for (const auto& entry : probe.entries()) paths.push_back(entry.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Panel", "Canvas/Panel/OK Button",
                                               "Canvas/Panel/OK Button/Label", "Canvas/Panel/Buy Button",
                                               "Canvas/Panel/Sound", "Canvas/Panel/Ring", "Top", "Top/Toast"}));
    const auto& button = Entry("OK Button");
    EXPECT_STREQ(button.kind, "button");
    // The button was given no text of its own; "OK" comes from the Label beneath it.
    EXPECT_EQ(button.text, "OK");
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(button.rect, (Rect{340, 200, 400, 120}));
    EXPECT_FALSE(Entry("Buy Button").interactable);
    // A text has no button or toggle to press, so it is not interactable even inside a button that
    // is.
    EXPECT_FALSE(Entry("Label").interactable);
    // isOn is optional. Comparing with a filled optional fails both for a toggle that is off and
    // for an entry without a state.
    EXPECT_EQ(Entry("Sound").isOn, std::optional<bool>(true));
    // A box without any widget component is reported as a panel.
    EXPECT_STREQ(Entry("Panel").kind, "panel");

    const nlohmann::json ringJson = UiProbe::EntryJson(Entry("Ring"));
    EXPECT_EQ(ringJson["kind"], "image");
    // 0.25 and the colour parts 1, 0 and 0.5 are exact in binary, so widening from float to double
    // leaves them equal.
    EXPECT_DOUBLE_EQ(ringJson["fill"].get<double>(), 0.25);
    EXPECT_EQ(ringJson["color"], nlohmann::json({1.0, 0.0, 0.0, 0.5}));
    const nlohmann::json labelJson = UiProbe::EntryJson(Entry("Label"));
    EXPECT_EQ(labelJson["text"], "OK");
    EXPECT_EQ(labelJson["font_size"], 48);
    const auto all = nlohmann::json::parse(probe.ToText());
    EXPECT_EQ(all["widgets"].size(), paths.size());
}

TEST_F(UiProbeTest, PathsMatchWholeOrByTheirLastPartsAndMissesNameTheNearestButtons) {
    engine::GameObject& shop = MakeBox("Shop", canvas, {0, 0, 1080, 1920});
    engine::GameObject& settings = MakeBox("Settings", canvas, {0, 0, 1080, 1920});
    MakeWidget<engine::Button>("Close", shop, {0, 0, 100, 100});
    MakeWidget<engine::Button>("Close", settings, {200, 0, 100, 100});
    MakeWidget<engine::Button>("Start", canvas, {400, 0, 100, 100});
    probe.Take(engine);

    EXPECT_EQ(probe.Find("Canvas/Shop/Close").count, 1);
    // The x position tells the two Close buttons apart: 0 in Shop, 200 in Settings.
    EXPECT_EQ(probe.Find("Shop/Close").entry->rect.x, 0);
    EXPECT_EQ(probe.Find("Close").count, 2);
    // With two matches there is no entry at all, so a caller cannot act on an arbitrary one of
    // them.
    EXPECT_EQ(probe.Find("Close").entry, nullptr);
    EXPECT_EQ(probe.Find("lose").count, 0);  // whole names only
    // "Canvas/Start" is one letter away from the misspelt path and comes first. The limit of 2
    // leaves out the Close button in Settings.
    EXPECT_EQ(probe.NearestButtons("Canvas/Stat", 2), (std::vector<std::string>{"Canvas/Start", "Canvas/Shop/Close"}));
}

// Draws nothing, since the probe goes by the name and buttons an overlay reports and not by its
// pixels.
class CardOverlay : public render::Overlay {
public:
    bool isShown() const override { return shown; }
    void Draw(render::Painter&) override {}
    std::string name() const override { return "Advert"; }
    std::vector<render::OverlayButton> buttons() const override { return {{"Close", {900, 1700, 120, 120}}}; }
    bool shown = true;
};

TEST_F(UiProbeTest, ShownOverlaysAreListedWithTheirButtons) {
    CardOverlay advert;
    const std::vector<render::Overlay*> overlays = {&advert};
    probe.Take(engine, &overlays);
    // An assertion, because the next line indexes the first element.
    ASSERT_EQ(probe.overlays().size(), 1u);
    EXPECT_EQ(probe.overlays()[0].name, "Advert");
    // An overlay's button is found like a widget, under the overlay's name followed by its own.
    const auto& close = Entry("Advert/Close");
    EXPECT_STREQ(close.kind, "button");
    EXPECT_TRUE(close.visible && close.interactable);
    EXPECT_EQ(nlohmann::json::parse(probe.ToText())["overlays"][0]["buttons"][0]["path"], "Advert/Close");

    advert.shown = false;
    // The flag is read when the probe takes its record, so hiding the overlay shows only after a
    // second Take, which also drops the earlier entries.
    probe.Take(engine, &overlays);
    EXPECT_TRUE(probe.overlays().empty());
    EXPECT_EQ(probe.Find("Close").count, 0);
}

}  // namespace
