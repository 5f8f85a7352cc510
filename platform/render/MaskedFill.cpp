/*
 * Computes the rectangle twice, as exact window floats for sampling and as whole pixels cut to the
 * clip for looping, then walks the pixels and mixes the colour into the frame by mask alpha. Only
 * the top byte of a mask texel matters. Pixels are written straight to the frame, so the painter's
 * clip applies but its depth test does not.
 */
#include "platform/render/MaskedFill.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FrameBuffer.h"
#include "platform/render/Painter.h"

namespace render {

void DrawMaskedFill(Painter& painter, const TextureCache::Pixels& mask, const engine::Rect& reference,
                    engine::Color color) {
    if (mask.width <= 0 || mask.height <= 0 || !(color.a > 0)) return;
    const WindowRect window = painter.fit().ToWindow(reference);
    const PixelBox box = painter.ToPixels(reference).Intersect(painter.clip());
    // The sizes are divisors below, so zero has to stop here.
    if (box.empty() || !(window.width > 0) || !(window.height > 0)) return;
    auto channel = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const uint32_t r = channel(color.r), g = channel(color.g), b = channel(color.b);
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    const int maxX = mask.width - 1, maxY = mask.height - 1;
    auto maskAlpha = [&](int x, int y) {
        return static_cast<float>(mask.argb[static_cast<size_t>(y) * mask.width + x] >> 24);
    };
    FrameBuffer& frame = painter.frame();
    for (int y = box.y0; y < box.y1; ++y) {
        // Mask row 0 is the bottom one. With a window height of 100 and a mask height of 50, the
        // top pixel gives 0.995 * 50 - 0.5 = 49.25, between rows 49 and 50; the clamp turns 50
        // back into 49, repeating the edge.
        const float ty = (1 - (y + 0.5f - window.y) / window.height) * mask.height - 0.5f;
        const float fy = std::floor(ty), wy = ty - fy;
        const int y0 = std::clamp(static_cast<int>(fy), 0, maxY), y1 = std::clamp(static_cast<int>(fy) + 1, 0, maxY);
        uint32_t* row = frame.row(y);
        for (int x = box.x0; x < box.x1; ++x) {
            const float tx = (x + 0.5f - window.x) / window.width * mask.width - 0.5f;
            const float fx = std::floor(tx), wx = tx - fx;
            const int x0 = std::clamp(static_cast<int>(fx), 0, maxX), x1 = std::clamp(static_cast<int>(fx) + 1, 0, maxX);
            const float bottom = maskAlpha(x0, y0) + (maskAlpha(x1, y0) - maskAlpha(x0, y0)) * wx;
            const float top = maskAlpha(x0, y1) + (maskAlpha(x1, y1) - maskAlpha(x0, y1)) * wx;
            const auto a = static_cast<uint32_t>((bottom + (top - bottom) * wy) * alpha + 0.5f);
            if (a == 0) continue;
            uint32_t& pixel = row[x];
            if (a >= 255) {
                pixel = 0xff000000u | (r << 16) | (g << 8) | b;
                continue;
            }
            const uint32_t keep = 255 - a;
            auto mix = [&](uint32_t source, int shift) {
                const uint32_t v = source * a + ((pixel >> shift) & 0xffu) * keep;
                // Divides by 255 without a division. The weights add up to 255, so v is at most
                // 65025, which gives (65025 + 1 + 254) >> 8 = 255.
                return ((v + 1 + (v >> 8)) >> 8) << shift;
            };
            pixel = 0xff000000u | mix(r, 16) | mix(g, 8) | mix(b, 0);
        }
    }
}

}  // namespace render
