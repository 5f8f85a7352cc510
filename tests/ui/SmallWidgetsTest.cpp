// The small widgets: numbers drawn with digit pictures, and the scaler that fits a
// reference-size panel into a smaller one.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/LDResCtrl.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/Texture2D.h"
#include "support/EngineFixture.h"
#include "support/UiBuilders.h"
#include "ui/DigitSpr.h"
#include "ui/UIHelp.h"

namespace {

// Drawn reports the name, and the fixed height of 48 is what the native-size check of {16, 48} for
// the point relies on.
std::shared_ptr<engine::Sprite> Picture(const std::string& name, int width) {
    return std::make_shared<engine::Sprite>(name, std::make_shared<engine::Texture2D>(width, 48));
}

// Builds Canvas > Number > Digit, with DigitSpr on Number and the template image on Digit, then an
// LDResCtrl that holds the pictures. The pictures have distinct names, so a drawing can be checked
// as a list of names and positions.
class DigitSprTest : public testsupport::EngineTest {
protected:
    DigitSprTest() {
        engine::GameObject& canvas = testsupport::MakeCanvas(engine, "Canvas");
        engine::GameObject& number = engine.CreateObject("Number", &canvas.transform());
        number.AddComponent<engine::RectTransform>();
        digits = &number.AddComponent<DigitSpr>();
        engine::GameObject& digit = engine.CreateObject("Digit", &number.transform());
        digit.AddComponent<engine::RectTransform>();
        digits->digit = &digit.AddComponent<engine::Image>();
        // The template starts inactive, so a picture found active in the hierarchy must have been
        // switched on by the widget.
        digit.SetActive(false);
        // The lucky-draw scene's shared pictures.
        auto& res = engine.CreateObject("LD Res").AddComponent<LDResCtrl>();
        res.digitAtlas = std::make_shared<engine::SpriteAtlas>();
        // The widths 36, 16 and 12 all differ from the 40-unit step, so positions taken from
        // picture widths would fail the tests.
        for (char c = '0'; c <= '9'; ++c) res.digitAtlas->Add(Picture(std::string(1, c), 36));
        res.pointSpr = Picture("point", 16);
        res.dotSpr = Picture("dot", 12);
    }

    // What is drawn, left to right: each picture's name and x.
    std::vector<std::pair<std::string, float>> Drawn() const {
        std::vector<std::pair<std::string, float>> drawn;
        for (const auto& image : digits->digitList) {
            drawn.emplace_back(image->spriteName(), image->transform().localPosition().x);
        }
        // Sorting by x keeps the comparison independent of the order in which digitList holds the
        // pictures.
        std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return drawn;
    }

    engine::Handle<DigitSpr> digits;
};

TEST_F(DigitSprTest, IntegersGetASeparatorAfterEveryThirdDigitFromTheRight) {
    using Drawing = std::vector<std::pair<std::string, float>>;
    // A separator takes a full 40-unit step like a digit: 1234567 gives seven digits and two
    // separators, nine pictures from 0 to 320. 123 and 100000 check that a full leading group gets
    // no separator in front.
    const std::vector<std::pair<int, Drawing>> cases = {
        {7, {{"7", 0}}},
        {123, {{"1", 0}, {"2", 40}, {"3", 80}}},
        {1234, {{"1", 0}, {"dot", 40}, {"2", 80}, {"3", 120}, {"4", 160}}},
        {1234567,
         {{"1", 0}, {"dot", 40}, {"2", 80}, {"3", 120}, {"4", 160}, {"dot", 200}, {"5", 240}, {"6", 280}, {"7", 320}}},
        {100000, {{"1", 0}, {"0", 40}, {"0", 80}, {"dot", 120}, {"0", 160}, {"0", 200}, {"0", 240}}},
    };
    for (const auto& [number, drawing] : cases) {
        digits->SetNumber(number);
        EXPECT_EQ(Drawn(), drawing) << number;
    }
}

TEST_F(DigitSprTest, FloatsUseTheirShortestTextAndEachDrawingReplacesTheLast) {
    digits->SetNumber(12.5f);
    ASSERT_EQ(Drawn(), (std::vector<std::pair<std::string, float>>{{"1", 0}, {"2", 40}, {"point", 80}, {"5", 120}}));
    // Native size, scale 1, shown, under the widget.
    const engine::Image& point = *digits->digitList[2];
    EXPECT_EQ(point.rectTransform()->sizeDelta(), (engine::Vector2{16, 48}));
    EXPECT_EQ(point.transform().localScale(), engine::Vector3::One());
    EXPECT_TRUE(point.gameObject().activeInHierarchy());
    EXPECT_EQ(point.transform().parent(), &digits->transform());
    // The float nearest 0.39 is not exactly 0.39, so a count of four also shows that no extra
    // decimals are drawn.
    digits->SetNumber(0.39f);
    // The children are counted after a frame, so the old pictures need not leave the hierarchy at
    // once.
    StepFrames(1);
    EXPECT_EQ(Drawn().size(), 4u);
    EXPECT_EQ(digits->transform().children().size(), 5u) << "the template and the four pictures of 0.39";
    digits->ClearDigitList();
    StepFrames(1);
    EXPECT_TRUE(digits->digitList.empty());
    // The one child left is the template, which clearing must keep for the next drawing.
    EXPECT_EQ(digits->transform().children().size(), 1u);
}

TEST(UIHelpTest, APanelSmallerThanTheReferenceScalesItsContentToFit) {
    struct Case {
        engine::Vector2 panel;
        float scale;
    };
    const std::vector<Case> cases = {
        {{900, 1920}, 900.0f / 1080}, {{1080, 1440}, 0.75f}, {{1080, 1920}, 1}, {{1200, 2400}, 1}};
    for (const Case& c : cases) {
        engine::Engine engine;
        engine::GameObject& canvas = testsupport::MakeCanvas(engine, "Canvas");
        engine::GameObject& panel = testsupport::MakeBox(engine, "Panel", canvas, {0, 0, c.panel.x, c.panel.y});
        engine::GameObject& body = engine.CreateObject("Body", &panel.transform());
        body.AddComponent<engine::RectTransform>();
        engine::GameObject& content = engine.CreateObject("Content", &body.transform());
        content.AddComponent<engine::RectTransform>();
        content.AddComponent<UIHelp>();
        // The test makes no call to UIHelp itself; the scale has to be in place after one engine
        // step.
        engine.Step();
        EXPECT_NEAR(content.transform().localScale().x, c.scale, 1e-4f) << c.panel.x << "x" << c.panel.y;
        EXPECT_EQ(content.transform().localScale().x, content.transform().localScale().y);
    }
}

}  // namespace
