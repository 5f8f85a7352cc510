// Painter::DrawTextureQuad: a texture region drawn onto a turned parallelogram, for
// pictures rotated about their pivot (a prize wheel, a spinning icon).
#include <algorithm>
#include <cmath>

#include "platform/render/FrameBuffer.h"
#include "platform/render/Painter.h"
#include "platform/render/PixelBlend.h"

namespace render {

using engine::Color;
using engine::Rect;
using engine::Vector2;

void Painter::DrawTextureQuad(const TextureCache::Pixels& pixels, const Rect& uv, Vector2 origin, Vector2 uAxis,
                              Vector2 vAxis, Color tint) {
    if (pixels.width <= 0 || pixels.height <= 0 || !(tint.a > 0)) return;
    // Window pixels: x right, y down.
    const Vector2 o = fit_.ToWindow(origin);
    const Vector2 uEnd = fit_.ToWindow(Vector2{origin.x + uAxis.x, origin.y + uAxis.y});
    const Vector2 vEnd = fit_.ToWindow(Vector2{origin.x + vAxis.x, origin.y + vAxis.y});
    const float ux = uEnd.x - o.x, uy = uEnd.y - o.y, vx = vEnd.x - o.x, vy = vEnd.y - o.y;
    const float det = ux * vy - uy * vx;
    if (!(std::abs(det) > 1e-6f)) return;
    const float uLength = std::sqrt(ux * ux + uy * uy), vLength = std::sqrt(vx * vx + vy * vy);

    const float xs[4] = {o.x, o.x + ux, o.x + vx, o.x + ux + vx};
    const float ys[4] = {o.y, o.y + uy, o.y + vy, o.y + uy + vy};
    PixelBox box{static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) - 1,
                 static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) - 1,
                 static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1,
                 static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1};
    box = box.Intersect(clip_);
    if (box.empty()) return;

    const float tintR = std::clamp(tint.r, 0.0f, 1.0f), tintG = std::clamp(tint.g, 0.0f, 1.0f);
    const float tintB = std::clamp(tint.b, 0.0f, 1.0f), tintA = std::clamp(tint.a, 0.0f, 1.0f);
    const int maxX = pixels.width - 1, maxY = pixels.height - 1;
    auto texel = [&](int x, int y) { return pixels.argb[static_cast<size_t>(y) * pixels.width + x]; };
    // (u, v) of a window point: the inverse of [uAxis vAxis], one step per pixel.
    const float duDx = vy / det, dvDx = -uy / det;
    const float duDy = -vx / det, dvDy = ux / det;

    for (int y = box.y0; y < box.y1; ++y) {
        const float dx0 = box.x0 + 0.5f - o.x, dy = y + 0.5f - o.y;
        float u = dx0 * duDx + dy * duDy;
        float v = dx0 * dvDx + dy * dvDy;
        uint32_t* row = frame_.row(y);
        for (int x = box.x0; x < box.x1; ++x, u += duDx, v += dvDx) {
            // Coverage: the distance to the nearer edge in pixels, over a one-pixel ramp.
            const float coverU = std::clamp(0.5f + std::min(u, 1 - u) * uLength, 0.0f, 1.0f);
            const float coverV = std::clamp(0.5f + std::min(v, 1 - v) * vLength, 0.0f, 1.0f);
            const float cover = coverU * coverV;
            if (!(cover > 0)) continue;
            if (Hidden(x, y)) continue;
            const float tu = std::clamp(u, 0.0f, 1.0f), tv = std::clamp(v, 0.0f, 1.0f);
            const float tx = (uv.x + tu * uv.width) * pixels.width - 0.5f;
            const float ty = (uv.y + tv * uv.height) * pixels.height - 0.5f;
            const float fx = std::floor(tx), fy = std::floor(ty);
            const float wx = tx - fx, wy = ty - fy;
            const int x0 = std::clamp(static_cast<int>(fx), 0, maxX), x1 = std::clamp(static_cast<int>(fx) + 1, 0, maxX);
            const int y0 = std::clamp(static_cast<int>(fy), 0, maxY), y1 = std::clamp(static_cast<int>(fy) + 1, 0, maxY);
            const uint32_t c00 = texel(x0, y0), c10 = texel(x1, y0), c01 = texel(x0, y1), c11 = texel(x1, y1);
            auto sample = [&](int shift) {
                auto at = [shift](uint32_t c) { return static_cast<float>((c >> shift) & 0xffu); };
                const float bottom = at(c00) + (at(c10) - at(c00)) * wx;
                const float top = at(c01) + (at(c11) - at(c01)) * wx;
                return (bottom + (top - bottom) * wy) / 255.0f;
            };
            Blend(row[x], Channel255(sample(16) * tintR), Channel255(sample(8) * tintG), Channel255(sample(0) * tintB),
                  Channel255(sample(24) * tintA * cover));
        }
    }
}

}  // namespace render
