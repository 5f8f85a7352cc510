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

namespace {

// Two packed ARGB colours mixed, `w` of 256 parts towards b, all four channels at once.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t keep = 256 - w;
    const uint32_t rb = (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ag = ((((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}

}  // namespace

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

    const uint32_t tintR = Channel255(tint.r), tintG = Channel255(tint.g), tintB = Channel255(tint.b);
    const uint32_t tintA = Channel255(tint.a);
    const bool white = tintR == 255 && tintG == 255 && tintB == 255;
    const int maxX = pixels.width - 1, maxY = pixels.height - 1;
    const uint32_t* texels = pixels.argb.data();
    // (u, v) of a window point: the inverse of [uAxis vAxis], one step per pixel.
    const float duDx = vy / det, dvDx = -uy / det;
    const float duDy = -vx / det, dvDy = ux / det;
    // A pixel outside [0, 1] by more than this (in u or v) is not covered at all.
    const float uMargin = 0.5f / uLength, vMargin = 0.5f / vLength;
    // Texel coordinates in 16.16 fixed point.
    const float texScaleX = uv.width * pixels.width * 65536.0f, texScaleY = uv.height * pixels.height * 65536.0f;
    const float texOffsetX = (uv.x * pixels.width - 0.5f) * 65536.0f, texOffsetY = (uv.y * pixels.height - 0.5f) * 65536.0f;

    for (int y = box.y0; y < box.y1; ++y) {
        const float dy = y + 0.5f - o.y;
        // Only the span of the row where u and v can cover: each is linear in x.
        float xFrom = static_cast<float>(box.x0), xTo = static_cast<float>(box.x1);
        auto narrow = [&](float at0, float step, float margin) {
            // at0 + step * (x + 0.5 - o.x) within [-margin, 1 + margin]
            if (std::abs(step) < 1e-12f) {
                if (at0 < -margin || at0 > 1 + margin) xTo = xFrom;
                return;
            }
            float a = (-margin - at0) / step, b = (1 + margin - at0) / step;
            if (a > b) std::swap(a, b);
            xFrom = std::max(xFrom, std::floor(o.x - 0.5f + a));
            xTo = std::min(xTo, std::ceil(o.x - 0.5f + b) + 1);
        };
        narrow(dy * duDy, duDx, uMargin);
        narrow(dy * dvDy, dvDx, vMargin);
        const int x0 = static_cast<int>(xFrom), x1 = static_cast<int>(xTo);
        if (x0 >= x1) continue;
        const float dx0 = x0 + 0.5f - o.x;
        float u = dx0 * duDx + dy * duDy;
        float v = dx0 * dvDx + dy * dvDy;
        uint32_t* row = frame_.row(y);
        for (int x = x0; x < x1; ++x, u += duDx, v += dvDx) {
            // Coverage: the distance to the nearer edge in pixels, over a one-pixel ramp.
            const float coverU = std::clamp(0.5f + std::min(u, 1 - u) * uLength, 0.0f, 1.0f);
            const float coverV = std::clamp(0.5f + std::min(v, 1 - v) * vLength, 0.0f, 1.0f);
            const float cover = coverU * coverV;
            if (!(cover > 0)) continue;
            if (Hidden(x, y)) continue;
            const float tu = std::clamp(u, 0.0f, 1.0f), tv = std::clamp(v, 0.0f, 1.0f);
            const int fx = static_cast<int>(texOffsetX + tu * texScaleX + 65536.0f) - 65536;  // floor for small negatives
            const int fy = static_cast<int>(texOffsetY + tv * texScaleY + 65536.0f) - 65536;
            const uint32_t wx = static_cast<uint32_t>(fx & 0xffff) >> 8, wy = static_cast<uint32_t>(fy & 0xffff) >> 8;
            const int ix = fx >> 16, iy = fy >> 16;
            const int xa = std::clamp(ix, 0, maxX), xb = std::clamp(ix + 1, 0, maxX);
            const int ya = std::clamp(iy, 0, maxY), yb = std::clamp(iy + 1, 0, maxY);
            const uint32_t* rowA = texels + static_cast<size_t>(ya) * pixels.width;
            const uint32_t* rowB = texels + static_cast<size_t>(yb) * pixels.width;
            const uint32_t c00 = rowA[xa], c10 = rowA[xb], c01 = rowB[xa], c11 = rowB[xb];
            if ((c00 | c10 | c01 | c11) >> 24 == 0) continue;  // clear all round
            const uint32_t c = Lerp(Lerp(c00, c10, wx), Lerp(c01, c11, wx), wy);
            const uint32_t alpha = ((c >> 24) * tintA * static_cast<uint32_t>(cover * 255 + 0.5f) + 32512) / 65025;
            if (white) {
                Blend(row[x], (c >> 16) & 0xffu, (c >> 8) & 0xffu, c & 0xffu, alpha);
            } else {
                Blend(row[x], ((c >> 16) & 0xffu) * tintR / 255, ((c >> 8) & 0xffu) * tintG / 255, (c & 0xffu) * tintB / 255,
                      alpha);
            }
        }
    }
}

}  // namespace render
