#pragma once
// The per-pixel arithmetic every drawing routine of the painter shares: a colour
// channel to 0..255, and a straight-alpha colour blended over an opaque frame pixel.
#include <cstdint>

namespace render {

inline uint32_t Channel255(float value) {
    if (!(value > 0)) return 0;
    if (value >= 1) return 255;
    return static_cast<uint32_t>(value * 255.0f + 0.5f);
}

// Straight-alpha colour over an opaque pixel; alpha in 0..255.
inline void Blend(uint32_t& pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t alpha) {
    if (alpha == 0) return;
    if (alpha >= 255) {
        pixel = 0xff000000u | (r << 16) | (g << 8) | b;
        return;
    }
    const uint32_t keep = 255 - alpha;
    auto mix = [&](uint32_t source, int shift) {
        const uint32_t v = source * alpha + ((pixel >> shift) & 0xffu) * keep;
        return ((v + 1 + (v >> 8)) >> 8) << shift;  // v / 255
    };
    pixel = 0xff000000u | mix(r, 16) | mix(g, 8) | mix(b, 0);
}

}  // namespace render
