#pragma once
// Where the 1080 x 1920 reference screen sits in a window or frame: scaled to fit,
// centred, with bars on the long side, exactly as PointerInput maps the pointer back.
// Window pixels have the origin at the upper left, y down; reference pixels the origin
// at the lower left, y up.
#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"

namespace render {

// A rectangle in window pixels: upper-left corner and size.
struct WindowRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
};

struct CanvasFit {
    int windowWidth = 0;
    int windowHeight = 0;
    float scale = 0;  // window pixels per reference pixel
    float offsetX = 0;
    float offsetY = 0;

    static CanvasFit For(int windowWidth, int windowHeight);

    engine::Vector2 ToWindow(engine::Vector2 reference) const;
    WindowRect ToWindow(const engine::Rect& reference) const;
    // The whole reference screen, in window pixels.
    WindowRect viewport() const;
};

}  // namespace render
