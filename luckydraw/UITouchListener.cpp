/*
 * Follows a press from pointer down to pointer up and reports it as local points. GetInput, run on
 * each update, sends single points for the press, the first held frame and the lift; later
 * movement goes through Beizier as point lists. startDraw and twoPoints record the stage of the
 * drag, while lastPos and penultPos carry its shape from one frame to the next.
 */
#include "luckydraw/UITouchListener.h"

#include <cmath>

#include "luckydraw/GGKPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"

void UITouchListener::GetInput() {
    const engine::PointerInput* input = engine::PointerInput::Current();
    if (!input) return;
    radius = GGKPanel::scratchR / kSpacingDivisor;
    const engine::Vector2 position = input->pointerPosition();
    if (input->GetPointerDown()) {
        startDraw = true;
        twoPoints = false;
        DrawPoint(position);
        penultPos = position;
        // A press and release within one frame goes on to the branch below, so startDraw does not
        // stay set.
        if (!input->GetPointerUp()) return;
    }
    // Only a press made while this listener was listening scratches: the tap that
    // opened the card must not.
    if (!startDraw) return;
    if (input->GetPointerUp()) {
        DrawPoint(position);
        startDraw = false;
        twoPoints = false;
        return;
    }
    if (!input->GetPointer()) return;
    if (twoPoints) {
        // lastPos is left alone here, so slow movement adds up until it passes the threshold.
        if ((position - lastPos).Length() <= kMinMove) return;
        const float distance = (position - lastPos).Length();
        // 20 pixels at radius 3 give 6 segments, 5 pixels give 1; a radius of 0 skips the
        // division.
        int segments = radius > 0 ? static_cast<int>(distance / static_cast<float>(radius)) : 1;
        if (segments < 2) segments = 1;
        const std::vector<engine::Vector2> points = Beizier(penultPos, lastPos, position, segments);
        DrawPointList(points);
        lastPos = position;
        // With one segment this is the previous lastPos, otherwise the last curve sample. The list
        // holds at least two points, so the index is valid.
        penultPos = points[points.size() - 2];
    } else {
        twoPoints = true;
        lastPos = position;
        DrawPoint(position);
    }
}

std::vector<engine::Vector2> UITouchListener::Beizier(engine::Vector2 start, engine::Vector2 mid, engine::Vector2 end,
                                                      int segments) {
    std::vector<engine::Vector2> points{mid};
    for (int i = 1; i < segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float u = 1 - t;
        points.push_back(mid * (u * u) + start * (2 * t * u) + end * (t * t));
    }
    points.push_back(end);
    return points;
}

engine::Vector2 UITouchListener::ToLocal(engine::Vector2 screen) const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return screen;
    const engine::Rect area = rect->worldRect();
    const engine::Vector2 size = rect->sizeDelta();
    // A rectangle 540 wide on screen with a sizeDelta of 1080 doubles the offset from its corner.
    const float sx = area.width > 0 ? size.x / area.width : 1, sy = area.height > 0 ? size.y / area.height : 1;
    return {(screen.x - area.x) * sx, (screen.y - area.y) * sy};
}

void UITouchListener::DrawPoint(engine::Vector2 point) {
    const engine::Vector2 local = ToLocal(point);
    if (OnTouch) OnTouch(static_cast<int>(local.x), static_cast<int>(local.y), 1);
}

void UITouchListener::DrawPointList(const std::vector<engine::Vector2>& points) {
    std::vector<engine::Vector2> local;
    local.reserve(points.size());
    for (const engine::Vector2& point : points) local.push_back(ToLocal(point));
    if (OnTouchList) OnTouchList(local);
}
