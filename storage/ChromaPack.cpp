#include "storage/ChromaPack.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace storage {

namespace {
// (Cb or Cr + 0.5) * 255 in the chroma sums' fixed point: 127.5 * 2^22.
constexpr int32_t CHROMA_OFFSET = 534773760;
constexpr int LUMA_SHIFT = 20;    // 16.16 coefficients on sums of 16x the value
constexpr int CHROMA_SHIFT = 22;  // ... on sums of four such pixels
}  // namespace

ChromaPack::ChromaPack(int width, int height, std::vector<uint8_t> rgb)
    : tw(width), th(height & ~1), twEven(width & ~1), source(std::move(rgb)) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("ChromaPack needs an image of at least 1 x 1, not " + std::to_string(width) +
                                    " x " + std::to_string(height));
    }
    if (source.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        throw std::invalid_argument("ChromaPack of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " needs " + std::to_string(static_cast<size_t>(width) * height * 3) +
                                    " RGB bytes, not " + std::to_string(source.size()));
    }
    pixels.assign(static_cast<size_t>(twEven) * static_cast<size_t>(th), 0);
    pixels2.assign(static_cast<size_t>(twEven / 2) * static_cast<size_t>(th / 2) * 2, 0);
    mRowScratch.assign(static_cast<size_t>(tw) * 3, 0);
    mWorker = std::thread([this] { Compress(); });
}

ChromaPack::~ChromaPack() {
    if (mWorker.joinable()) mWorker.join();
}

const std::vector<uint8_t>& ChromaPack::lumaPlane() const {
    if (!isCompressed()) throw std::logic_error("ChromaPack planes are read before the pack is compressed");
    return pixels;
}

const std::vector<uint8_t>& ChromaPack::chromaPlane() const {
    if (!isCompressed()) throw std::logic_error("ChromaPack planes are read before the pack is compressed");
    return pixels2;
}

// The horizontal pass over source row y, as sums of 4x the value: the row's first and
// last pixels are white, inner pixels are left + 2 * centre + right of the row with
// its ends made white.
void ChromaPack::BlurRow(int y, uint16_t* r, uint16_t* g, uint16_t* b) {
    const int w = tw;
    const uint8_t* src = source.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 3;
    uint16_t* pr = mRowScratch.data();
    uint16_t* pg = pr + w;
    uint16_t* pb = pg + w;
    for (int x = 0; x < w; ++x) {
        pr[x] = src[3 * x];
        pg[x] = src[3 * x + 1];
        pb[x] = src[3 * x + 2];
    }
    pr[0] = pg[0] = pb[0] = 255;
    pr[w - 1] = pg[w - 1] = pb[w - 1] = 255;
    for (int x = 1; x < w - 1; ++x) {
        r[x] = static_cast<uint16_t>(pr[x - 1] + 2 * pr[x] + pr[x + 1]);
        g[x] = static_cast<uint16_t>(pg[x - 1] + 2 * pg[x] + pg[x + 1]);
        b[x] = static_cast<uint16_t>(pb[x - 1] + 2 * pb[x] + pb[x + 1]);
    }
    r[0] = g[0] = b[0] = WHITE_ROW_SUM;
    r[w - 1] = g[w - 1] = b[w - 1] = WHITE_ROW_SUM;
}

void ChromaPack::LumaRow(int y, const uint16_t* r, const uint16_t* g, const uint16_t* b) {
    uint8_t* out = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(twEven);
    for (int x = 0; x < twEven; ++x) {
        out[x] = static_cast<uint8_t>((Y_R * r[x] + Y_G * g[x] + Y_B * b[x]) >> LUMA_SHIFT);
    }
}

// rows: R, G, B of the block row's upper line, then of its lower line.
void ChromaPack::ChromaRow(int y, const uint16_t* const* rows) {
    const int blocks = twEven / 2;
    uint8_t* out = pixels2.data() + static_cast<size_t>(y) * static_cast<size_t>(blocks) * 2;
    const uint16_t *r0 = rows[0], *g0 = rows[1], *b0 = rows[2], *r1 = rows[3], *g1 = rows[4], *b1 = rows[5];
    for (int x = 0; x < blocks; ++x) {
        const int k = 2 * x;
        const int32_t sr = r0[k] + r0[k + 1] + r1[k] + r1[k + 1];
        const int32_t sg = g0[k] + g0[k + 1] + g1[k] + g1[k + 1];
        const int32_t sb = b0[k] + b0[k + 1] + b1[k] + b1[k + 1];
        out[k] = static_cast<uint8_t>((CR_R * sr - CR_G * sg - CR_B * sb + CHROMA_OFFSET) >> CHROMA_SHIFT);
        out[k + 1] = static_cast<uint8_t>((CB_B * sb - CB_R * sr - CB_G * sg + CHROMA_OFFSET) >> CHROMA_SHIFT);
    }
}

// Streams the image row by row: the horizontal pass of three rows (a ring), the
// vertical pass into the current row, then luma, and chroma after every second row.
// Sums stay integers, so the planes are the blurred colours' exact conversions up to
// the 16-bit coefficients.
void ChromaPack::Compress() {
    const int w = tw;
    const int h = th;
    const auto width = static_cast<size_t>(w);
    std::vector<uint16_t> ring(9 * width);         // horizontal sums of rows y-1, y, y+1: [slot][channel]
    std::vector<uint16_t> blurred(6 * width);      // vertical sums of the even and the odd row: [row][channel]
    const std::vector<uint16_t> whiteRow(width, WHITE_ROW_SUM);
    auto ringRow = [&](int row, int channel) { return ring.data() + (static_cast<size_t>(row % 3) * 3 + channel) * width; };
    // The vertical pass sees the image's first and last rows as white.
    auto q = [&](int row, int channel) -> const uint16_t* {
        return row == 0 || row == h - 1 ? whiteRow.data() : ringRow(row, channel);
    };
    for (int y = 0; y < th; ++y) {
        if (y + 1 <= h - 2) BlurRow(y + 1, ringRow(y + 1, 0), ringRow(y + 1, 1), ringRow(y + 1, 2));
        uint16_t* out[3];
        for (int c = 0; c < 3; ++c) out[c] = blurred.data() + (static_cast<size_t>(y & 1) * 3 + c) * width;
        if (y == 0 || y == h - 1) {
            for (int c = 0; c < 3; ++c) std::fill_n(out[c], width, WHITE_SUM);
        } else {
            for (int c = 0; c < 3; ++c) {
                const uint16_t* above = q(y - 1, c);
                const uint16_t* centre = q(y, c);
                const uint16_t* below = q(y + 1, c);
                uint16_t* o = out[c];
                for (int x = 0; x < w; ++x) o[x] = static_cast<uint16_t>(above[x] + 2 * centre[x] + below[x]);
            }
        }
        LumaRow(y, out[0], out[1], out[2]);
        if (y & 1) {
            const uint16_t* rows[6];
            for (int k = 0; k < 6; ++k) rows[k] = blurred.data() + static_cast<size_t>(k) * width;
            ChromaRow(y / 2, rows);
        }
    }
    source.clear();
    source.shrink_to_fit();
    compressed.store(true, std::memory_order_release);
}

}  // namespace storage
