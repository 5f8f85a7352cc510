/*
 * Lays the ground beside the road as two long blocks mirrored about x = 0.
 */
#include "platform/engine/GameObject.h"
#include "scenes/RoadTemplates.h"
#include "scenes/SceneAssets.h"
#include "scenes/SceneKit.h"

namespace scenes {

namespace {
// Far enough that the view never sees their ends.
constexpr float kFieldWidth = 400;
constexpr float kFieldStart = -150;
constexpr float kFieldLength = 1500;
}  // namespace

void BuildFields(engine::GameObject& parent) {
    for (float side : {-1.0f, 1.0f}) {
        // The centre is half a width beyond the inner edge and 0.5 below kFieldTop, so the block,
        // 1 thick, has its top face at kFieldTop. It runs from z = -150 to 1350.
        CastsNoShadow(SolidBlock(
            parent, side < 0 ? "Field L" : "Field R",
            {side * (kFieldInnerX + 0.5f * kFieldWidth), kFieldTop - 0.5f, kFieldStart + 0.5f * kFieldLength},
            {kFieldWidth, 1, kFieldLength}, Assets().ground, false));
    }
}

}  // namespace scenes
