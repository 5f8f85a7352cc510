/*
 * Turns rectangles, parallelograms and text given in reference units into window-pixel quads and
 * queues them in the frame's batch. Filled shapes and textures all pass through one quad routine,
 * while text is laid out as a block first and then queued as one atlas quad per line. The clip box
 * and the test depth are state shared by every draw: each quad takes their values at the moment it
 * is queued, so they must be set before the drawing they are meant to affect. Fully transparent
 * colours are dropped before they reach the batch.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FillMask.h"
#include "platform/render/GlyphAtlas.h"

namespace render {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// Boxes that don't overlap give an inverted box, which empty() reports: x spans [0, 10) and [20,
// 30) meet as x0 = 20, x1 = 10. Further intersections only raise x0 and lower x1, so an empty clip
// stays empty until ResetClip().
PixelBox PixelBox::Intersect(const PixelBox& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

Painter::Painter(const Tools& tools, const CanvasFit& fit) : tools_(tools), fit_(fit) {
    const WindowRect viewport = fit.viewport();
    // The viewport is cut to the batch's size, so ResetClip() can never open the clip beyond the
    // frame.
    screen_ = PixelBox{static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                       static_cast<int>(std::lround(viewport.xMax())), static_cast<int>(std::lround(viewport.yMax()))}
                  .Intersect({0, 0, tools.batch.width(), tools.batch.height()});
    clip_ = screen_;
}

// Each edge is rounded by itself instead of rounding a size, so rectangles sharing an edge also
// share the pixel boundary: edges at 10.4 and 20.6 become 10 and 21. The result is not clipped.
PixelBox Painter::ToPixels(const Rect& reference) const {
    const WindowRect window = fit_.ToWindow(reference);
    return {static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y)),
            static_cast<int>(std::lround(window.xMax())), static_cast<int>(std::lround(window.yMax()))};
}

void Painter::Quad(Vector2 origin, Vector2 uAxis, Vector2 vAxis, const Rect& uv, Color color, UiBatch::Mode mode,
                   unsigned texture, const FillMask* mask) {
    // Written as a negated test so that a NaN alpha is rejected too.
    if (!(color.a > 0) || clip_.empty()) return;
    auto at = [&](float s, float t) { return fit_.ToWindow(origin + uAxis * s + vAxis * t); };
    // Corners run round the outline from the origin: along u, across to the far corner, then back
    // along v. The last pair is the position within the quad and stays 0..1 whichever texture
    // region uv selects.
    const UiBatch::Corner corners[4] = {
        {at(0, 0), {uv.x, uv.y}, {0, 0}},
        {at(1, 0), {uv.x + uv.width, uv.y}, {1, 0}},
        {at(1, 1), {uv.x + uv.width, uv.y + uv.height}, {1, 1}},
        {at(0, 1), {uv.x, uv.y + uv.height}, {0, 1}},
    };
    tools_.batch.Add(corners, color, mode, texture, BatchClip(), mask, depth_);
}

void Painter::FillRect(const Rect& reference, Color color, const FillMask* mask) {
    Quad(reference.min(), {reference.width, 0}, {0, reference.height}, {0, 0, 1, 1}, color, UiBatch::Mode::Colour, 0,
         mask);
}

void Painter::FillQuad(Vector2 origin, Vector2 uAxis, Vector2 vAxis, Color color) {
    Quad(origin, uAxis, vAxis, {0, 0, 1, 1}, color, UiBatch::Mode::Colour, 0, nullptr);
}

void Painter::DrawTexture(const TextureCache::Texture& texture, const Rect& uv, const Rect& reference, Color tint,
                          const FillMask* mask) {
    Quad(reference.min(), {reference.width, 0}, {0, reference.height}, uv, tint, UiBatch::Mode::Texture, texture.id,
         mask);
}

void Painter::DrawTextureQuad(const TextureCache::Texture& texture, const Rect& uv, Vector2 origin, Vector2 uAxis,
                              Vector2 vAxis, Color tint) {
    Quad(origin, uAxis, vAxis, uv, tint, UiBatch::Mode::Texture, texture.id, nullptr);
}

void Painter::DrawMaskedFill(const TextureCache::Texture& mask, const Rect& reference, Color color) {
    Quad(reference.min(), {reference.width, 0}, {0, reference.height}, {0, 0, 1, 1}, color, UiBatch::Mode::AlphaMask,
         mask.id, nullptr);
}

// Text whose own colour is clear counts as drawn, and its shadow and outline are left out with it.
bool Painter::DrawText(const std::string& text, const Rect& reference, const TextStyle& style) {
    if (text.empty() || !(style.color.a > 0)) return true;
    const WindowRect window = fit_.ToWindow(reference);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * fit_.scale)));
    // Zero stands for no wrapping, so a wrapped width is kept to at least 1. Rounding up gives a
    // 100.2 pixel rectangle a limit of 101.
    const int wrapWidth = style.wrap ? std::max(1, static_cast<int>(std::ceil(window.width))) : 0;
    const TextRasterizer::Block* block = tools_.text.Layout(text, pixelSize, wrapWidth);
    if (!block) return false;

    // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2 and row 1,
    // the right of the middle row.
    const int anchor = static_cast<int>(style.alignment);
    const int column = anchor % 3, rowOfAnchor = anchor / 3;  // left/centre/right, upper/middle/lower
    float top = window.y;
    // With a top of 100, a height of 60 and a block 20 tall, the middle row starts at 120 and the
    // lower one at 140. A block taller than the rectangle sticks out equally at both ends when
    // centred.
    if (rowOfAnchor == 1) top = window.y + (window.height - block->height) * 0.5f;
    if (rowOfAnchor == 2) top = window.yMax() - block->height;
    // Shadow, outline and face are queued in this order because later quads cover earlier ones.
    if (style.shadow.a > 0 && style.shadowOffset > 0) {
        const int offset = std::max(1, static_cast<int>(std::lround(style.shadowOffset * fit_.scale)));
        DrawGlyphs(*block, window.x, window.xMax(), top, column, style.shadow, offset, offset);
    }
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        // Eight copies around the glyphs make a ring as wide as asked, at least a pixel.
        const int width = std::max(1, static_cast<int>(std::lround(style.outlineWidth * fit_.scale)));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx || dy)
                    DrawGlyphs(*block, window.x, window.xMax(), top, column, style.outline, dx * width, dy * width);
            }
        }
    }
    DrawGlyphs(*block, window.x, window.xMax(), top, column, style.color, 0, 0);
    return true;
}

void Painter::DrawGlyphs(const TextRasterizer::Block& block, float left, float right, float top, int column,
                         Color color, int dx, int dy) {
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextRasterizer::Line& line = block.lines[i];
        // A skipped line still takes up its height, since positions come from the line's index.
        if (!line.glyphs || !GlyphAtlas::CanHold(line)) continue;
        const GlyphAtlas::Place* place = tools_.glyphs.Find(line);
        if (!place) {
            // The atlas is full: draw what uses it, then start it afresh.
            tools_.batch.Flush();
            // Quads already queued point at places in the atlas, so they have to be flushed before
            // those places are given up.
            tools_.glyphs.Clear();
            place = tools_.glyphs.Find(line);
            if (!place) continue;
        }
        float lineLeft = left;
        if (column == 1) lineLeft = left + (right - left - line.width) * 0.5f;
        if (column == 2) lineLeft = right - line.width;
        const float x0 = static_cast<float>(std::lround(lineLeft) + dx);
        const float y0 = static_cast<float>(std::lround(top) + static_cast<long>(i) * block.lineSkip + dy);
        const float x1 = x0 + static_cast<float>(place->width), y1 = y0 + static_cast<float>(place->height);
        const float u0 = static_cast<float>(place->x) / GlyphAtlas::kWidth;
        const float u1 = static_cast<float>(place->x + place->width) / GlyphAtlas::kWidth;
        const float v0 = static_cast<float>(place->y) / GlyphAtlas::kHeight;  // the top row
        const float v1 = static_cast<float>(place->y + place->height) / GlyphAtlas::kHeight;
        // Window y grows downwards, so starting from y1 gives the same lower-left-first order as
        // Quad().
        const UiBatch::Corner corners[4] = {
            {{x0, y1}, {u0, v1}, {0, 0}},
            {{x1, y1}, {u1, v1}, {1, 0}},
            {{x1, y0}, {u1, v0}, {1, 1}},
            {{x0, y0}, {u0, v0}, {0, 1}},
        };
        tools_.batch.Add(corners, color, UiBatch::Mode::Coverage, tools_.glyphs.texture(), BatchClip(), nullptr,
                         depth_);
    }
}

}  // namespace render
