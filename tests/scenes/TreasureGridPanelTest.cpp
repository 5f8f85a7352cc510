// What the treasure grid's panel shows a player: its buttons sit on the panel's cream
// face, clear of the frame, of the boxes and of each other.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "economy/OpenBoxCtrl.h"
#include "gameplay/GameplayFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/RectTransform.h"
#include "scenes/MenuKit.h"

namespace {

using engine::Rect;

class TreasureGridPanelTest : public GameplayTest {};

Rect Area(const engine::GameObject& object) { return object.GetComponent<engine::RectTransform>()->worldRect(); }

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
           inner.yMax() <= outer.yMax();
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_F(TreasureGridPanelTest, ButtonsStayOnTheCreamFaceAndClearOfTheBoxesAndEachOther) {
    LoadGame();
    ASSERT_TRUE(game().openBoxCtrl);
    const OpenBoxCtrl& grid = *game().openBoxCtrl;
    const Rect body = Area(scenes::PanelBody(grid.gameObject()));
    // The frame art's cream face: 34 of 920 units in at the sides and top, 62 of 1200 at
    // the bottom (below it the gold rim and the shadow).
    const float side = body.width * 34 / 920, top = body.height * 34 / 1200, bottom = body.height * 62 / 1200;
    const Rect face{body.xMin() + side, body.yMin() + bottom, body.width - 2 * side, body.height - top - bottom};

    const Rect watchAd = Area(grid.watchAdBtn->gameObject());
    const Rect thanks = Area(grid.thankBtn->gameObject());
    const Rect ok = Area(grid.okBtn->gameObject());
    // The area the boxes (and their stand-ins) are laid out in.
    const float boxesBottom = Area(*grid.gridTrans).yMin();
    for (const Rect& button : {watchAd, thanks, ok}) {
        EXPECT_TRUE(Inside(button, face)) << button.yMin() << " .. " << button.yMax() << " in " << face.yMin();
        EXPECT_LE(button.yMax(), boxesBottom);
    }
    // The advert and thanks buttons show together; OK shows alone.
    EXPECT_FALSE(Overlap(watchAd, thanks));
}

}  // namespace
