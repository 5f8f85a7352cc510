/*
 * Turns reference-screen rectangles into window pixels, cuts them to the current clip and blends
 * colours, texels or glyph coverage into the frame row by row. The clip starts as the viewport and
 * is shared by the drawing calls, as is the optional depth test, so both stay in force until
 * reset. Depth is only read here, never written, so what is drawn later lies over what was drawn
 * earlier.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FillMask.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/TextRasterizer.h"

namespace render {

using engine::Color;
using engine::Rect;

PixelBox PixelBox::Intersect(const PixelBox& other) const {
    // Boxes that do not meet give an inverted result, such as [0, 10) with [20, 30) giving x0 = 20
    // and x1 = 10. Check empty() before using the sizes.
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

Painter::Painter(FrameBuffer& frame, const CanvasFit& fit, TextRasterizer& text, TextureCache& textures)
    : frame_(frame), fit_(fit), text_(text), textures_(textures) {
    const WindowRect viewport = fit.viewport();
    screen_ = PixelBox{static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                       static_cast<int>(std::lround(viewport.xMax())), static_cast<int>(std::lround(viewport.yMax()))}
                  .Intersect({0, 0, frame.width(), frame.height()});
    clip_ = screen_;
}

bool Painter::Hidden(int x, int y) const {
    // Equal depth counts as hidden. The cast is there because depthRow has no const form; the
    // value is only read. x and y must already be inside the frame, which the clip ensures.
    return depthTest_ && !(depth_ > const_cast<FrameBuffer&>(frame_).depthRow(y)[x]);
}

PixelBox Painter::ToPixels(const Rect& reference) const {
    const WindowRect window = fit_.ToWindow(reference);
    // Edges are rounded, not the width, so rectangles sharing an edge at 10.4 become [.., 10) and
    // [10, ..) with neither gap nor overlap. It also picks the pixels whose centres lie inside the
    // rectangle, which keeps u and v within 0..1 when sampling.
    return {static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y)),
            static_cast<int>(std::lround(window.xMax())), static_cast<int>(std::lround(window.yMax()))};
}

void Painter::FillRect(const Rect& reference, Color color) {
    const PixelBox box = ToPixels(reference).Intersect(clip_);
    const uint32_t alpha = Channel255(color.a);
    if (box.empty() || alpha == 0) return;
    const uint32_t r = Channel255(color.r), g = Channel255(color.g), b = Channel255(color.b);
    // The frame's own fill overwrites without looking at depth, so it can stand in for blending
    // only when the colour is opaque and no depth test is set.
    if (alpha == 255 && !depthTest_) {
        frame_.FillRect(box.x0, box.y0, box.x1, box.y1, 0xff000000u | (r << 16) | (g << 8) | b);
        return;
    }
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* row = frame_.row(y);
        for (int x = box.x0; x < box.x1; ++x) {
            if (!Hidden(x, y)) Blend(row[x], r, g, b, alpha);
        }
    }
}

void Painter::DrawTexture(const TextureCache::Pixels& pixels, const Rect& uv, const Rect& reference, Color tint,
                          const FillMask* mask) {
    // Written as a negated comparison so that a NaN alpha is turned away too.
    if (pixels.width <= 0 || pixels.height <= 0 || !(tint.a > 0)) return;
    const WindowRect window = fit_.ToWindow(reference);
    const PixelBox box = ToPixels(reference).Intersect(clip_);
    if (box.empty() || !(window.width > 0) || !(window.height > 0)) return;
    const float tintR = std::clamp(tint.r, 0.0f, 1.0f), tintG = std::clamp(tint.g, 0.0f, 1.0f);
    const float tintB = std::clamp(tint.b, 0.0f, 1.0f), tintA = std::clamp(tint.a, 0.0f, 1.0f);
    const int maxX = pixels.width - 1, maxY = pixels.height - 1;
    auto texel = [&](int x, int y) { return pixels.argb[static_cast<size_t>(y) * pixels.width + x]; };

    for (int y = box.y0; y < box.y1; ++y) {
        // Measured from the unrounded, unclipped rectangle, so clipping hides part of the picture
        // without shifting or stretching the rest. The half pixel samples at the centre, and the
        // flip makes v grow upwards while y grows downwards.
        const float v = 1 - (y + 0.5f - window.y) / window.height;
        const float ty = (uv.y + v * uv.height) * pixels.height - 0.5f;
        const float fy = std::floor(ty);
        const float wy = ty - fy;
        // Half a texel at the border has no neighbour: ty = -0.25 gives rows -1 and 0, and the
        // clamp makes both 0, so the edge texel repeats.
        const int y0 = std::clamp(static_cast<int>(fy), 0, maxY), y1 = std::clamp(static_cast<int>(fy) + 1, 0, maxY);
        uint32_t* row = frame_.row(y);
        for (int x = box.x0; x < box.x1; ++x) {
            const float u = (x + 0.5f - window.x) / window.width;
            // The mask gets the position within the drawn rectangle, not within the texture, so
            // the fill amount means the same for any uv region. Testing it first also spares the
            // sampling.
            if (mask && !mask->Contains(u, v)) continue;
            if (Hidden(x, y)) continue;
            const float tx = (uv.x + u * uv.width) * pixels.width - 0.5f;
            const float fx = std::floor(tx);
            const float wx = tx - fx;
            const int x0 = std::clamp(static_cast<int>(fx), 0, maxX), x1 = std::clamp(static_cast<int>(fx) + 1, 0, maxX);
            const uint32_t c00 = texel(x0, y0), c10 = texel(x1, y0), c01 = texel(x0, y1), c11 = texel(x1, y1);
            // Mixes one channel across, then up. With wx = 0.25, neighbours of 100 and 200 give
            // 125. The result is scaled to 0..1 to be multiplied by the tint.
            auto sample = [&](int shift) {
                auto at = [shift](uint32_t c) { return static_cast<float>((c >> shift) & 0xffu); };
                const float bottom = at(c00) + (at(c10) - at(c00)) * wx;
                const float top = at(c01) + (at(c11) - at(c01)) * wx;
                return (bottom + (top - bottom) * wy) / 255.0f;
            };
            Blend(row[x], Channel255(sample(16) * tintR), Channel255(sample(8) * tintG), Channel255(sample(0) * tintB),
                  Channel255(sample(24) * tintA));
        }
    }
}

bool Painter::DrawText(const std::string& text, const Rect& reference, const TextStyle& style) {
    // Having nothing to draw counts as success; false is kept for a layout that could not be made.
    if (text.empty() || !(style.color.a > 0)) return true;
    const WindowRect window = fit_.ToWindow(reference);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * fit_.scale)));
    // Rounded up so a fraction of a pixel does not force an extra line break; 0 stands for no
    // wrapping.
    const int wrapWidth = style.wrap ? std::max(1, static_cast<int>(std::ceil(window.width))) : 0;
    const TextRasterizer::Block* block = text_.Layout(text, pixelSize, wrapWidth);
    if (!block) return false;

    const int anchor = static_cast<int>(style.alignment);
    // An anchor value of 5 gives column 2 and row 1, that is right and middle.
    const int column = anchor % 3, rowOfAnchor = anchor / 3;  // left/centre/right, upper/middle/lower
    float top = window.y;
    // Text taller than the rectangle gives a negative offset and sticks out equally above and
    // below; only the clip cuts it.
    if (rowOfAnchor == 1) top = window.y + (window.height - block->height) * 0.5f;
    if (rowOfAnchor == 2) top = window.yMax() - block->height;
    if (style.shadow.a > 0 && style.shadowOffset > 0) {
        // At least one pixel, so a small window keeps the shadow: an offset of 2 at scale 0.2 is
        // 0.4, which would round to 0.
        const int offset = std::max(1, static_cast<int>(std::lround(style.shadowOffset * fit_.scale)));
        DrawGlyphs(*block, window.x, window.xMax(), top, column, style.shadow, offset, offset);
    }
    if (style.outline.a > 0 && style.outlineWidth > 0) {
        // Eight copies around the glyphs make a ring as wide as asked, at least a pixel.
        const int width = std::max(1, static_cast<int>(std::lround(style.outlineWidth * fit_.scale)));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx || dy) DrawGlyphs(*block, window.x, window.xMax(), top, column, style.outline, dx * width, dy * width);
            }
        }
    }
    // Drawn last, so the glyphs cover the inner parts of the shadow and outline copies.
    DrawGlyphs(*block, window.x, window.xMax(), top, column, style.color, 0, 0);
    return true;
}

// Takes only the alpha of the rendered glyphs and supplies the colour itself, so one layout serves
// the shadow, the outline and the text.
void Painter::DrawGlyphs(const TextRasterizer::Block& block, float left, float right, float top, int column,
                         Color color, int dx, int dy) {
    const uint32_t r = Channel255(color.r), g = Channel255(color.g), b = Channel255(color.b);
    const uint32_t alpha = Channel255(color.a);
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextRasterizer::Line& line = block.lines[i];
        // A line without glyphs is skipped, but i still advances, so it keeps its height.
        if (!line.glyphs) continue;
        float lineLeft = left;
        if (column == 1) lineLeft = left + (right - left - line.width) * 0.5f;
        if (column == 2) lineLeft = right - line.width;
        const int originX = static_cast<int>(std::lround(lineLeft)) + dx;
        // The top is rounded once and whole line skips are added, which keeps the line spacing
        // even.
        const int originY = static_cast<int>(std::lround(top)) + static_cast<int>(i) * block.lineSkip + dy;
        const PixelBox box =
            PixelBox{originX, originY, originX + line.glyphs->w, originY + line.glyphs->h}.Intersect(clip_);
        for (int y = box.y0; y < box.y1; ++y) {
            // Pitch counts bytes, hence the byte pointer. Subtracting originY finds the right
            // glyph row even when the clip has cut off the top.
            const auto* glyphs = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line.glyphs->pixels) +
                                                                   (y - originY) * line.glyphs->pitch);
            uint32_t* row = frame_.row(y);
            for (int x = box.x0; x < box.x1; ++x) {
                const uint32_t coverage = glyphs[x - originX] >> 24;
                // Adding 127 rounds to nearest: coverage 128 with alpha 128 gives 16511 / 255 =
                // 64, and 255 with 255 stays 255.
                if (coverage && !Hidden(x, y)) Blend(row[x], r, g, b, (coverage * alpha + 127) / 255);
            }
        }
    }
}

}  // namespace render
