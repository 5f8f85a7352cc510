// What the prize wheel shows a player: each sector's amount stays readable, clear of
// its neighbours' amounts, however far the wheel has turned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NumberFormats.h"
#include "luckydraw/CZZPItem.h"
#include "luckydraw/SpinWheel.h"
#include "platform/render/TextRasterizer.h"
#include "support/LuckyDrawFixture.h"

namespace {

using engine::Rect;

class PrizeWheelPageTest : public ldtest::LuckyDrawFixture {};

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_F(PrizeWheelPageTest, SectorAmountsNeverOverlapAtAnyTurnOfTheWheel) {
    StartServices();
    Open(1);
    SpinWheel& wheel = *LuckyDrawMenu::sInstance->zzpGamePanel;
    ASSERT_EQ(wheel.rewardItemList.size(), 20u);

    // Every sector shows the widest amount a deal can give it, measured as it is drawn
    // (the label's font on the reference canvas, its outline and its shadow).
    render::TextRasterizer rasterizer;
    std::string widest;
    int widestWidth = 0;
    for (const CZZPItem& tier : CZZPItem::ZZPItemList) {
        const std::string text = foundation::NumberFormats::Shortest(tier.value);
        const engine::Text& label = *wheel.rewardItemList[0]->GetComponentInChildren<engine::Text>();
        const auto* block = rasterizer.Layout(text, label.fontSize, 0);
        ASSERT_NE(block, nullptr);
        if (block->width > widestWidth) widestWidth = block->width, widest = text;
    }
    std::vector<engine::Text*> labels;
    for (auto& sector : wheel.rewardItemList) {
        labels.push_back(sector->GetComponentInChildren<engine::Text>());
        labels.back()->text = widest;
    }

    const auto drawn = [&](const engine::Text& label) {
        const auto* block = rasterizer.Layout(label.text, label.fontSize, 0);
        const engine::Vector2 centre = label.GetComponent<engine::RectTransform>()->worldRect().center();
        const float ring = label.outlineWidth;
        return Rect{centre.x - 0.5f * static_cast<float>(block->width) - ring,
                    centre.y - 0.5f * static_cast<float>(block->height) - ring - label.shadowOffset,
                    static_cast<float>(block->width) + 2 * ring + label.shadowOffset,
                    static_cast<float>(block->height) + 2 * ring + label.shadowOffset};
    };
    // One sector's width of turns covers every position the labels can take.
    for (float turn = 0; turn < wheel.anglePerItem; turn += 1.5f) {
        wheel.spinningWheelTransform->transform().SetLocalEulerAngles({0, 0, turn});
        for (size_t i = 0; i < labels.size(); ++i) {
            const Rect mine = drawn(*labels[i]);
            const Rect next = drawn(*labels[(i + 1) % labels.size()]);
            EXPECT_FALSE(Overlap(mine, next)) << "sectors " << i << " and " << (i + 1) % labels.size() << " at " << turn
                                              << " degrees, \"" << widest << "\"";
        }
    }
}

}  // namespace
