/*
 * Softens edge pixels in one area of a frame, in place. Apply first computes the brightness of the
 * whole area, then goes down the rows with saved originals of three rows, marking the edge pixels
 * of a row before blending them. The outermost pixels lack a full set of neighbours, so they are
 * read but not altered. The buffers are members so that later calls can reuse their memory.
 */
#include "platform/render/EdgeSmoothing.h"

#include <algorithm>
#include <cstring>

#include "platform/render/FrameBuffer.h"

namespace render {

namespace {

// Green counts twice; the sum is at most 1020, so the result fits a byte. Pure red gives 63, pure
// green 127.
inline uint8_t Luma(uint32_t p) {
    return static_cast<uint8_t>((((p >> 16) & 0xffu) + 2 * ((p >> 8) & 0xffu) + (p & 0xffu)) >> 2);
}

// Half the centre and an eighth of each neighbour, per channel.
inline uint32_t Blend(uint32_t c, uint32_t n, uint32_t s, uint32_t e, uint32_t w) {
    uint32_t out = 0xff000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        auto at = [shift](uint32_t p) { return (p >> shift) & 0xffu; };
        // The weights add up to 8 and the 4 rounds. The result is at most 255, so it cannot spill
        // into the next channel: a black centre among four white neighbours gives 128.
        const uint32_t v = (4 * at(c) + at(n) + at(s) + at(e) + at(w) + 4) >> 3;
        out |= v << shift;
    }
    return out;
}

}  // namespace

int EdgeSmoothing::Apply(FrameBuffer& frame, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, frame.width());
    y1 = std::min(y1, frame.height());
    const int width = x1 - x0, height = y1 - y0;
    // Smaller areas have no inner pixel; this also ends the call for an empty or inverted area.
    if (width < 3 || height < 3) return 0;
    luma_.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = frame.row(y0 + y) + x0;
        uint8_t* out = luma_.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) out[x] = Luma(row[x]);
    }
    // Rows are blended in place, so the neighbours come from copies of the originals.
    rows_.resize(static_cast<size_t>(width) * 3);
    mask_.assign(static_cast<size_t>(width), 0);
    uint32_t* above = rows_.data();
    uint32_t* here = above + width;
    uint32_t* below = here + width;
    std::memcpy(here, frame.row(y0) + x0, sizeof(uint32_t) * width);
    std::memcpy(below, frame.row(y0 + 1) + x0, sizeof(uint32_t) * width);
    int changed = 0;
    for (int y = 1; y + 1 < height; ++y) {
        // The pointers rotate instead of the rows being copied: at y = 1 above becomes row 0 and
        // here row 1, and the freed buffer takes row 2, which is not blended yet.
        std::swap(above, here);
        std::swap(here, below);
        std::memcpy(below, frame.row(y0 + y + 1) + x0, sizeof(uint32_t) * width);
        const uint8_t* lUp = luma_.data() + static_cast<size_t>(y - 1) * width;
        const uint8_t* l = lUp + width;
        const uint8_t* lDown = l + width;
        uint32_t* pixels = frame.row(y0 + y) + x0;
        // First which pixels are on an edge (a loop the compiler vectorises), then the
        // few that are get blended.
        uint8_t* edge = mask_.data();
        for (int x = 1; x + 1 < width; ++x) {
            const uint8_t c = l[x];
            auto diff = [c](uint8_t n) { return static_cast<uint8_t>(c > n ? c - n : n - c); };
            const uint8_t most = std::max(std::max(diff(lUp[x]), diff(lDown[x])), std::max(diff(l[x - 1]), diff(l[x + 1])));
            edge[x] = most >= kContrast ? 1 : 0;
        }
        for (int x = 1; x + 1 < width; ++x) {
            if (!edge[x]) continue;
            pixels[x] = Blend(here[x], above[x], below[x], here[x + 1], here[x - 1]);
            ++changed;
        }
    }
    return changed;
}

}  // namespace render
