#pragma once
// A rectangle of whole texels of a texture: its lower-left texel and its size. An empty
// one (no width or no height) covers nothing.
#include <algorithm>

namespace engine {

struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr int xMax() const { return x + width; }
    constexpr int yMax() const { return y + height; }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr TexelRect Union(const TexelRect& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        const int x0 = std::min(x, other.x), y0 = std::min(y, other.y);
        return {x0, y0, std::max(xMax(), other.xMax()) - x0, std::max(yMax(), other.yMax()) - y0};
    }
    constexpr TexelRect Intersect(const TexelRect& other) const {
        const int x0 = std::max(x, other.x), y0 = std::max(y, other.y);
        const int x1 = std::min(xMax(), other.xMax()), y1 = std::min(yMax(), other.yMax());
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const TexelRect&) const = default;
};

}  // namespace engine
