/*
 * Fits the reference screen into a window with one scale and two offsets, then maps points and
 * rectangles through them.
 */
#include "platform/render/CanvasFit.h"

#include <algorithm>

#include "platform/engine/Canvas.h"

namespace render {

using engine::Canvas;

CanvasFit CanvasFit::For(int windowWidth, int windowHeight) {
    CanvasFit fit;
    fit.windowWidth = windowWidth;
    fit.windowHeight = windowHeight;
    // The tighter side decides: a 1920 x 1080 window gives min(1.78, 0.5625), so offsetX is 656.25
    // and offsetY 0.
    fit.scale = std::min(windowWidth / Canvas::kReferenceWidth, windowHeight / Canvas::kReferenceHeight);
    // Also catches NaN.
    if (!(fit.scale > 0)) fit.scale = 0;
    fit.offsetX = (windowWidth - Canvas::kReferenceWidth * fit.scale) * 0.5f;
    fit.offsetY = (windowHeight - Canvas::kReferenceHeight * fit.scale) * 0.5f;
    return fit;
}

engine::Vector2 CanvasFit::ToWindow(engine::Vector2 reference) const {
    return {offsetX + reference.x * scale, offsetY + (Canvas::kReferenceHeight - reference.y) * scale};
}

WindowRect CanvasFit::ToWindow(const engine::Rect& reference) const {
    // The y axis flips, so the corner with the largest reference y becomes the upper one.
    const engine::Vector2 upperLeft = ToWindow(engine::Vector2{reference.xMin(), reference.yMax()});
    return {upperLeft.x, upperLeft.y, reference.width * scale, reference.height * scale};
}

WindowRect CanvasFit::viewport() const {
    return {offsetX, offsetY, Canvas::kReferenceWidth * scale, Canvas::kReferenceHeight * scale};
}

}  // namespace render
