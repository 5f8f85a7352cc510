#include "storage/ChromaPackRows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#include <immintrin.h>
#define CHROMA_PACK_X86 1
#endif

namespace storage {

namespace {

using Rows = ChromaPackRows;

// Channel sums of a block's 3 x 3 blurs along a row, for a block column that is part
// frame: a frame pixel's blur sum is WHITE_SUM, spread over the 8 weights of the
// rows (1, 3, 3, 1) or 4 of (1, 2, 1) that the vertical pass gives a row.
constexpr uint16_t WHITE_COLUMN = Rows::WHITE_SUM / 4;
// Both pixels of a row that is frame, for the (1, 2, 1) pass of the other row.
constexpr uint16_t WHITE_ROW = 2 * Rows::WHITE_SUM;

// The high half of a 16 x 16-bit product: x * k / 65536, rounded down.
inline uint16_t MulHigh(uint16_t x, uint16_t k) { return static_cast<uint16_t>((uint32_t{x} * k) >> 16); }

// Cr, Cb of a block from its colour sums (each 16 x 4 pixels, up to 16320). The
// 16-bit arithmetic wraps through negative middles and ends in 0..65280.
inline void BlockChroma(uint16_t r, uint16_t g, uint16_t b, uint8_t* out) {
    const auto r4 = static_cast<uint16_t>(r << 2), g4 = static_cast<uint16_t>(g << 2),
               b4 = static_cast<uint16_t>(b << 2);
    const auto cr =
        static_cast<uint16_t>(Rows::CHROMA_OFFSET + (r << 1) - MulHigh(g4, Rows::CR_G) - MulHigh(b4, Rows::CR_B));
    const auto cb =
        static_cast<uint16_t>(Rows::CHROMA_OFFSET + (b << 1) - MulHigh(r4, Rows::CB_R) - MulHigh(g4, Rows::CB_G));
    out[0] = static_cast<uint8_t>(cr >> 8);
    out[1] = static_cast<uint8_t>(cb >> 8);
}

// Rows of block-column sums are kept in chunks of 16 blocks with the three channels
// of a chunk side by side ([chunk][channel][block]), so that one pointer reaches all
// of a row's channels.
constexpr int CHUNK = 16;
constexpr int CHUNK_SIZE = 3 * CHUNK;

inline size_t SumIndex(int c, int bx) {
    return static_cast<size_t>((bx / CHUNK) * CHUNK_SIZE + c * CHUNK + bx % CHUNK);
}

#ifdef CHROMA_PACK_X86
// 16 pixels at a time: each channel gathers its bytes from three 16-byte loads. Gives
// the first pixel it did not split.
__attribute__((target("ssse3"))) int SplitSsse3(const uint8_t* src, uint8_t* r, uint8_t* g, uint8_t* b, int from,
                                                int to) {
    const __m128i ra = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i rb = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
    const __m128i rc = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
    const __m128i ga = _mm_setr_epi8(1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i gb = _mm_setr_epi8(-1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1);
    const __m128i gc = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14);
    const __m128i ba = _mm_setr_epi8(2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i bb = _mm_setr_epi8(-1, -1, -1, -1, -1, 1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1);
    const __m128i bc = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15);
    int x = from;
    for (; x + 16 <= to; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x + 32));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(r + x),
            _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, ra), _mm_shuffle_epi8(m, rb)), _mm_shuffle_epi8(c, rc)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(g + x),
            _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, ga), _mm_shuffle_epi8(m, gb)), _mm_shuffle_epi8(c, gc)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(b + x),
            _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, ba), _mm_shuffle_epi8(m, bb)), _mm_shuffle_epi8(c, bc)));
    }
    return x;
}
#endif

// Plain loops: the reference for the other kernels and the path of any processor
// (with the pixels split by SSSE3 where the processor has it, as plain byte loops
// vectorise poorly for x86).
struct PlainKernels {
    // Splits source pixels [from, to) into channel rows and gives each pixel's luma in
    // 1/16 steps (0..4080); with `top` and `centre` (the two luma rows above), also
    // the vertical luma sums of the row above.
    static void RowPlanes(const uint8_t* src, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* luma, const uint16_t* top,
                          const uint16_t* centre, uint16_t* vertical, int from, int to) {
        int split = from;
#ifdef CHROMA_PACK_X86
        static const bool ssse3 = __builtin_cpu_supports("ssse3");
        if (ssse3) split = SplitSsse3(src, r, g, b, from, to);
#endif
        for (int x = split; x < to; ++x) {
            r[x] = src[3 * x];
            g[x] = src[3 * x + 1];
            b[x] = src[3 * x + 2];
        }
        for (int x = from; x < to; ++x) {
            const auto sum = static_cast<uint16_t>(MulHigh(static_cast<uint16_t>(r[x] << 8), Rows::Y_R) +
                                                   MulHigh(static_cast<uint16_t>(g[x] << 8), Rows::Y_G) +
                                                   MulHigh(static_cast<uint16_t>(b[x] << 8), Rows::Y_B));
            luma[x] = static_cast<uint16_t>(static_cast<uint16_t>(sum + Rows::LUMA_BIAS) >> 4);
        }
        if (top != nullptr) VerticalLuma(top, centre, luma, vertical, from, to);
    }

    // 1, 2, 1 down three luma rows.
    static void VerticalLuma(const uint16_t* top, const uint16_t* centre, const uint16_t* below, uint16_t* out,
                             int from, int to) {
        for (int x = from; x < to; ++x) {
            out[x] = static_cast<uint16_t>(top[x] + below[x] + (centre[x] << 1));
        }
    }

    // 1, 2, 1 across vertically summed luma (up to 4 x 4080), to whole steps.
    static void HorizontalLuma(const uint16_t* v, uint8_t* out, int from, int to) {
        for (int x = from; x < to; ++x) {
            out[x] = static_cast<uint8_t>((v[x - 1] + v[x + 1] + (v[x] << 1)) >> 8);
        }
    }

    // 1, 3, 3, 1 across the columns of a block (up to 8 x 255).
    static uint16_t ColumnSum(const uint8_t* channel, int bx) {
        return static_cast<uint16_t>(channel[2 * bx - 1] + channel[2 * bx + 2] +
                                     3 * (channel[2 * bx] + channel[2 * bx + 1]));
    }

    // The column sums of every chunk of a row. Blocks that touch the frame or lie past
    // the last one get what the bytes around them give; the caller replaces them.
    static void BlockColumns(const uint8_t* const* channels, uint16_t* sums, int chunks) {
        for (int j = 0; j < chunks; ++j, sums += CHUNK_SIZE) {
            for (int c = 0; c < 3; ++c) {
                const uint8_t* __restrict const channel = channels[c] + 2 * CHUNK * j;
                uint16_t* __restrict const out = sums + c * CHUNK;
                for (int k = 0; k < CHUNK; ++k) out[k] = ColumnSum(channel, k);
            }
        }
    }

    // Cr, Cb of the blocks of a chunk from their channel sums, `count` of them stored.
    static void ChunkChroma(const uint16_t (&total)[3][CHUNK], uint8_t* out, int count) {
        uint8_t bytes[2 * CHUNK];
        for (int k = 0; k < CHUNK; ++k) BlockChroma(total[0][k], total[1][k], total[2][k], bytes + 2 * k);
        std::memcpy(out, bytes, static_cast<size_t>(2 * count));
    }

    // The column sums of the row that completes an inner block row, then the chroma
    // of its blocks [0, blocks): 1, 3, 3, 1 down over the rows `above` and `sums`.
    static void InnerBlockColumns(const uint8_t* const* channels, const uint16_t* const* above, uint16_t* sums,
                                  uint8_t* out, int chunks, int blocks) {
        BlockColumns(channels, sums, chunks);
        for (int j = 0; j < chunks; ++j) {
            const size_t at = static_cast<size_t>(j) * CHUNK_SIZE;
            uint16_t total[3][CHUNK];
            for (int c = 0; c < 3; ++c) {
                for (int k = 0; k < CHUNK; ++k) {
                    const size_t i = at + static_cast<size_t>(c * CHUNK + k);
                    total[c][k] = static_cast<uint16_t>(above[0][i] + sums[i] + 3 * (above[1][i] + above[2][i]));
                }
            }
            ChunkChroma(total, out + 2 * CHUNK * j, std::min(CHUNK, blocks - CHUNK * j));
        }
    }

    // Chroma of one block of an inner block row, from the sums of its four rows.
    static void InnerBlock(const uint16_t* const* above, const uint16_t* sums, uint8_t* out, int bx) {
        uint16_t total[3];
        for (int c = 0; c < 3; ++c) {
            const size_t i = SumIndex(c, bx);
            total[c] = static_cast<uint16_t>(above[0][i] + sums[i] + 3 * (above[1][i] + above[2][i]));
        }
        BlockChroma(total[0], total[1], total[2], out + 2 * bx);
    }

    // Chroma of blocks [0, blocks) of the first or last block row, one of whose rows
    // is frame: 1, 2, 1 down around the other row, the middle of `rows`.
    static void FrameRowBlocks(const uint16_t* const* rows, uint8_t* out, int chunks, int blocks) {
        for (int j = 0; j < chunks; ++j) {
            const size_t at = static_cast<size_t>(j) * CHUNK_SIZE;
            uint16_t total[3][CHUNK];
            for (int c = 0; c < 3; ++c) {
                for (int k = 0; k < CHUNK; ++k) {
                    const size_t i = at + static_cast<size_t>(c * CHUNK + k);
                    total[c][k] = static_cast<uint16_t>(rows[0][i] + rows[2][i] + 2 * rows[1][i] + WHITE_ROW);
                }
            }
            ChunkChroma(total, out + 2 * CHUNK * j, std::min(CHUNK, blocks - CHUNK * j));
        }
    }
};

#ifdef CHROMA_PACK_X86
#define CHROMA_PACK_AVX2 __attribute__((target("avx2")))
#define CHROMA_PACK_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

// The same arithmetic, 16 lanes of 16 bits at a time. A row whose length is not a
// whole number of rounds ends with a round that overlaps the one before: it writes
// the same values again.
struct Avx2Kernels {
    CHROMA_PACK_AVX2_INLINE static __m256i Load(const void* p) {
        return _mm256_loadu_si256(static_cast<const __m256i*>(p));
    }
    CHROMA_PACK_AVX2_INLINE static void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
    CHROMA_PACK_AVX2_INLINE static __m256i Splat(uint16_t k) { return _mm256_set1_epi16(static_cast<short>(k)); }
    // Luma of 16 pixels whose channels sit in the high bytes of 16-bit lanes.
    CHROMA_PACK_AVX2_INLINE static __m256i PixelLuma(__m256i r, __m256i g, __m256i b) {
        const __m256i sum = _mm256_add_epi16(
            _mm256_add_epi16(_mm256_mulhi_epu16(r, Splat(Rows::Y_R)), _mm256_mulhi_epu16(g, Splat(Rows::Y_G))),
            _mm256_mulhi_epu16(b, Splat(Rows::Y_B)));
        return _mm256_srli_epi16(_mm256_add_epi16(sum, Splat(Rows::LUMA_BIAS)), 4);
    }

    CHROMA_PACK_AVX2_INLINE static __m256i VerticalSum(const uint16_t* top, const uint16_t* centre, __m256i below) {
        const __m256i middle = Load(centre);
        return _mm256_add_epi16(_mm256_add_epi16(Load(top), below), _mm256_add_epi16(middle, middle));
    }

    // 32 pixels: each 128-bit lane gathers 16 pixels' channels from three 16-byte
    // pieces of the source.
    template <bool VERTICAL>
    CHROMA_PACK_AVX2_INLINE static void PlanesRound(const uint8_t* src, uint8_t* r, uint8_t* g, uint8_t* b,
                                                    uint16_t* luma, const uint16_t* top, const uint16_t* centre,
                                                    uint16_t* vertical, ptrdiff_t x) {
        const __m256i ra = _mm256_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                            0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
        const __m256i rb = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1,  //
                                            -1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
        const __m256i rc = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13,  //
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
        const __m256i ga = _mm256_setr_epi8(1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                            1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
        const __m256i gb = _mm256_setr_epi8(-1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1,  //
                                            -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1);
        const __m256i gc = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14,  //
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14);
        const __m256i ba = _mm256_setr_epi8(2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                            2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
        const __m256i bb = _mm256_setr_epi8(-1, -1, -1, -1, -1, 1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1,  //
                                            -1, -1, -1, -1, -1, 1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1);
        const __m256i bc = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15,  //
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15);
        const uint8_t* const p = src + 3 * x;
        // Low lanes: bytes 0, 16, 32 on; high lanes: 48, 64, 80 on.
        const __m256i third = Load(p + 32);
        const __m256i a = _mm256_blend_epi32(Load(p), third, 0xF0);
        const __m256i m = _mm256_blend_epi32(Load(p + 16), Load(p + 48), 0xF0);
        const __m256i c = _mm256_blend_epi32(third, Load(p + 64), 0xF0);
        const __m256i rv = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, ra), _mm256_shuffle_epi8(m, rb)),
                                           _mm256_shuffle_epi8(c, rc));
        const __m256i gv = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, ga), _mm256_shuffle_epi8(m, gb)),
                                           _mm256_shuffle_epi8(c, gc));
        const __m256i bv = _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, ba), _mm256_shuffle_epi8(m, bb)),
                                           _mm256_shuffle_epi8(c, bc));
        Store(r + x, rv);
        Store(g + x, gv);
        Store(b + x, bv);
        // Pixels 0..7 and 16..23, then 8..15 and 24..31.
        const __m256i zero = _mm256_setzero_si256();
        const __m256i low =
            PixelLuma(_mm256_unpacklo_epi8(zero, rv), _mm256_unpacklo_epi8(zero, gv), _mm256_unpacklo_epi8(zero, bv));
        const __m256i high =
            PixelLuma(_mm256_unpackhi_epi8(zero, rv), _mm256_unpackhi_epi8(zero, gv), _mm256_unpackhi_epi8(zero, bv));
        const __m256i first = _mm256_permute2x128_si256(low, high, 0x20);
        const __m256i second = _mm256_permute2x128_si256(low, high, 0x31);
        Store(luma + x, first);
        Store(luma + x + 16, second);
        if constexpr (VERTICAL) {
            Store(vertical + x, VerticalSum(top + x, centre + x, first));
            Store(vertical + x + 16, VerticalSum(top + x + 16, centre + x + 16, second));
        }
    }

    template <bool VERTICAL>
    CHROMA_PACK_AVX2 static void RowPlanesWith(const uint8_t* src, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* luma,
                                               const uint16_t* top, const uint16_t* centre, uint16_t* vertical,
                                               ptrdiff_t from, ptrdiff_t to) {
        ptrdiff_t x = from;
        for (; x + 32 <= to; x += 32) PlanesRound<VERTICAL>(src, r, g, b, luma, top, centre, vertical, x);
        if (x < to) PlanesRound<VERTICAL>(src, r, g, b, luma, top, centre, vertical, to - 32);
    }

    CHROMA_PACK_AVX2 static void RowPlanes(const uint8_t* src, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* luma,
                                           const uint16_t* top, const uint16_t* centre, uint16_t* vertical, int from,
                                           int to) {
        if (to - from < 32) return PlainKernels::RowPlanes(src, r, g, b, luma, top, centre, vertical, from, to);
        if (top != nullptr) return RowPlanesWith<true>(src, r, g, b, luma, top, centre, vertical, from, to);
        RowPlanesWith<false>(src, r, g, b, luma, nullptr, nullptr, nullptr, from, to);
    }

    CHROMA_PACK_AVX2 static void VerticalLuma(const uint16_t* top, const uint16_t* centre, const uint16_t* below,
                                              uint16_t* out, int from, int to) {
        if (to - from < 16) return PlainKernels::VerticalLuma(top, centre, below, out, from, to);
        ptrdiff_t x = from;
        for (; x + 16 <= to; x += 16) Store(out + x, VerticalSum(top + x, centre + x, Load(below + x)));
        x = to - 16;
        Store(out + x, VerticalSum(top + x, centre + x, Load(below + x)));
    }

    CHROMA_PACK_AVX2_INLINE static __m256i BlurredLuma(const uint16_t* v) {
        const __m256i middle = Load(v);
        return _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(Load(v - 1), Load(v + 1)), _mm256_add_epi16(middle, middle)), 8);
    }

    CHROMA_PACK_AVX2_INLINE static void LumaRound(const uint16_t* v, uint8_t* out, ptrdiff_t x) {
        // The pack works per 128-bit lane: put the four quarters back in order.
        const __m256i bytes = _mm256_packus_epi16(BlurredLuma(v + x), BlurredLuma(v + x + 16));
        Store(out + x, _mm256_permute4x64_epi64(bytes, 0xD8));
    }

    CHROMA_PACK_AVX2 static void HorizontalLuma(const uint16_t* v, uint8_t* out, int from, int to) {
        if (to - from < 32) return PlainKernels::HorizontalLuma(v, out, from, to);
        ptrdiff_t x = from;
        for (; x + 32 <= to; x += 32) LumaRound(v, out, x);
        if (x < to) LumaRound(v, out, to - 32);
    }

    // Each pair of bytes times (1, 3) at 2bx - 1 and (3, 1) at 2bx + 1.
    CHROMA_PACK_AVX2_INLINE static __m256i ColumnSums(const uint8_t* channel) {
        return _mm256_add_epi16(_mm256_maddubs_epi16(Load(channel - 1), _mm256_set1_epi16(0x0301)),
                                _mm256_maddubs_epi16(Load(channel + 1), _mm256_set1_epi16(0x0103)));
    }

    CHROMA_PACK_AVX2 static void BlockColumns(const uint8_t* const* channels, uint16_t* sums, int chunks) {
        const uint8_t *r = channels[0], *g = channels[1], *b = channels[2];
        for (int j = 0; j < chunks; ++j, r += 2 * CHUNK, g += 2 * CHUNK, b += 2 * CHUNK, sums += CHUNK_SIZE) {
            Store(sums, ColumnSums(r));
            Store(sums + CHUNK, ColumnSums(g));
            Store(sums + 2 * CHUNK, ColumnSums(b));
        }
    }

    // Cr, Cb of 16 blocks, as 16-bit lanes whose low byte is Cr.
    CHROMA_PACK_AVX2_INLINE static __m256i Chroma(__m256i r, __m256i g, __m256i b) {
        // 4x the sum times a weight is the sum times 4x the weight where that fits.
        const __m256i g4 = _mm256_add_epi16(_mm256_add_epi16(g, g), _mm256_add_epi16(g, g));
        const __m256i offset = Splat(Rows::CHROMA_OFFSET);
        const __m256i cr = _mm256_sub_epi16(
            _mm256_add_epi16(offset, _mm256_add_epi16(r, r)),
            _mm256_add_epi16(_mm256_mulhi_epu16(g4, Splat(Rows::CR_G)), _mm256_mulhi_epu16(b, Splat(4 * Rows::CR_B))));
        const __m256i cb = _mm256_sub_epi16(
            _mm256_add_epi16(offset, _mm256_add_epi16(b, b)),
            _mm256_add_epi16(_mm256_mulhi_epu16(r, Splat(4 * Rows::CB_R)), _mm256_mulhi_epu16(g4, Splat(Rows::CB_G))));
        return _mm256_or_si256(_mm256_srli_epi16(cr, 8), _mm256_and_si256(cb, Splat(0xFF00)));
    }

    // Stores the chroma of a last chunk that is partly past the row.
    CHROMA_PACK_AVX2_INLINE static void StoreChroma(uint8_t* out, __m256i chroma, int blocksLeft) {
        alignas(32) uint8_t buffer[2 * CHUNK];
        Store(buffer, chroma);
        std::memcpy(out, buffer, static_cast<size_t>(2 * blocksLeft));
    }

    // 1, 3, 3, 1 down: three rows and the one below.
    CHROMA_PACK_AVX2_INLINE static __m256i InnerSum(const uint16_t* a, const uint16_t* b, const uint16_t* c,
                                                    __m256i d) {
        const __m256i middle = _mm256_add_epi16(Load(b), Load(c));
        return _mm256_add_epi16(_mm256_add_epi16(Load(a), d),
                                _mm256_add_epi16(middle, _mm256_add_epi16(middle, middle)));
    }

    CHROMA_PACK_AVX2_INLINE static __m256i InnerChunk(const uint8_t* r, const uint8_t* g, const uint8_t* b,
                                                      const uint16_t* a0, const uint16_t* a1, const uint16_t* a2,
                                                      uint16_t* sums) {
        const __m256i hr = ColumnSums(r), hg = ColumnSums(g), hb = ColumnSums(b);
        Store(sums, hr);
        Store(sums + CHUNK, hg);
        Store(sums + 2 * CHUNK, hb);
        return Chroma(InnerSum(a0, a1, a2, hr), InnerSum(a0 + CHUNK, a1 + CHUNK, a2 + CHUNK, hg),
                      InnerSum(a0 + 2 * CHUNK, a1 + 2 * CHUNK, a2 + 2 * CHUNK, hb));
    }

    CHROMA_PACK_AVX2 static void InnerBlockColumns(const uint8_t* const* channels, const uint16_t* const* above,
                                                   uint16_t* sums, uint8_t* out, int chunks, int blocks) {
        const uint8_t *r = channels[0], *g = channels[1], *b = channels[2];
        const uint16_t *a0 = above[0], *a1 = above[1], *a2 = above[2];
        const int whole = blocks / CHUNK;
        for (int j = 0; j < whole; ++j) {
            Store(out, InnerChunk(r, g, b, a0, a1, a2, sums));
            r += 2 * CHUNK, g += 2 * CHUNK, b += 2 * CHUNK, out += 2 * CHUNK;
            sums += CHUNK_SIZE, a0 += CHUNK_SIZE, a1 += CHUNK_SIZE, a2 += CHUNK_SIZE;
        }
        if (whole < chunks) StoreChroma(out, InnerChunk(r, g, b, a0, a1, a2, sums), blocks - whole * CHUNK);
    }

    // 1, 2, 1 down, and the frame row's pixels.
    CHROMA_PACK_AVX2_INLINE static __m256i FrameRowSum(const uint16_t* a, const uint16_t* b, const uint16_t* c) {
        const __m256i middle = Load(b);
        return _mm256_add_epi16(_mm256_add_epi16(Load(a), Load(c)),
                                _mm256_add_epi16(_mm256_add_epi16(middle, middle), Splat(WHITE_ROW)));
    }

    CHROMA_PACK_AVX2_INLINE static __m256i FrameRowChunk(const uint16_t* a, const uint16_t* b, const uint16_t* c) {
        return Chroma(FrameRowSum(a, b, c), FrameRowSum(a + CHUNK, b + CHUNK, c + CHUNK),
                      FrameRowSum(a + 2 * CHUNK, b + 2 * CHUNK, c + 2 * CHUNK));
    }

    CHROMA_PACK_AVX2 static void FrameRowBlocks(const uint16_t* const* rows, uint8_t* out, int chunks, int blocks) {
        const uint16_t *a = rows[0], *b = rows[1], *c = rows[2];
        const int whole = blocks / CHUNK;
        for (int j = 0; j < whole; ++j, a += CHUNK_SIZE, b += CHUNK_SIZE, c += CHUNK_SIZE, out += 2 * CHUNK) {
            Store(out, FrameRowChunk(a, b, c));
        }
        if (whole < chunks) StoreChroma(out, FrameRowChunk(a, b, c), blocks - whole * CHUNK);
    }
};
#endif

// The image with its outermost frame of pixels white is blurred by a 3 x 3 binomial
// filter, with that frame white in the result too. Luma and chroma are linear, so
// luma is taken per pixel of the framed image and then blurred, and a block's chroma
// comes from its pixels' colour sums: the blurs of its pixels inside the frame, which
// add up to 1, 3, 3, 1 both ways over the framed image (1, 2, 1 in a direction where
// one of the pixels is frame), plus WHITE_SUM for each of its frame pixels.
//
// Each source row passes once: split into channel rows (frame columns white) with
// the luma of each pixel, then summed across each block's columns per channel. Three
// luma rows give the blurred luma of the middle one; four rows of column sums give a
// block row's chroma.
template <typename K>
void PackWith(const uint8_t* rgb, int width, int height, uint8_t* lumaPlane, uint8_t* chromaPlane) {
    const int w = width, h = height & ~1, twEven = width & ~1;
    const int blocks = twEven / 2;
    const int chunks = (blocks + CHUNK - 1) / CHUNK;
    const auto wide = static_cast<size_t>(w);
    // Blocks whose four pixels are inside the frame (columns 1 .. w - 2): 1 .. lastInner.
    const int lastInner = (w - 3) / 2;
    // The luma plane leaves out an odd last column; an even one is frame.
    const int lumaTo = std::min(w - 1, twEven);

    // One zeroed allocation, rows on 64-byte lines: a ring of 3 luma rows, the
    // vertical luma sums, a ring of 4 rows of block-column sums, and the channel rows.
    // The vertical sums and the channel rows have room either side, so that the row
    // kernels can run over whole rounds and chunks from column 0.
    auto line = [](size_t bytes) { return (bytes + 63) & ~size_t{63}; };
    const size_t lumaStride = line(2 * wide);
    const size_t sumsStride = static_cast<size_t>(chunks) * CHUNK_SIZE * 2;
    const size_t channelStride = line(64 + std::max(wide, static_cast<size_t>(2 * CHUNK * chunks + 32)));
    const size_t verticalStride = line(128 + 2 * wide);  // room for one sum either side of the row
    const size_t bytes = 3 * lumaStride + verticalStride + 4 * sumsStride + 3 * channelStride;
    const auto scratch = std::make_unique<uint8_t[]>(bytes + 63);
    uint8_t* const base =
        reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(scratch.get()) + 63) & ~uintptr_t{63});
    auto lumaRow = [&](int y) { return reinterpret_cast<uint16_t*>(base + static_cast<size_t>(y % 3) * lumaStride); };
    uint16_t* const vertical = reinterpret_cast<uint16_t*>(base + 3 * lumaStride + 64);
    uint8_t* const sumsRing = base + 3 * lumaStride + verticalStride;
    auto sumsRow = [&](int y) {
        return reinterpret_cast<uint16_t*>(sumsRing + static_cast<size_t>(y % 4) * sumsStride);
    };
    uint8_t* const channelRows = sumsRing + 4 * sumsStride + 32;
    uint8_t* const channel[3] = {channelRows, channelRows + channelStride, channelRows + 2 * channelStride};
    auto chromaRow = [&](int by) { return chromaPlane + static_cast<size_t>(by) * static_cast<size_t>(blocks) * 2; };
    // The row kernels take the source's values in the frame columns too, and run past
    // the ends of the rows; what sees those columns is redone here with the frame's
    // white: luma columns 1 and lumaTo - 1, and the first block, those past lastInner,
    // and lastInner itself when it reaches column w - 1.
    auto forEdgeBlock = [&](auto&& f) {
        const int firstRedone = lastInner >= 1 && 2 * lastInner + 2 == w - 1 ? lastInner : lastInner + 1;
        for (int bx = 0; bx < blocks; bx = bx == 0 ? std::max(1, firstRedone) : bx + 1) f(bx);
    };
    // A channel byte of the framed image.
    auto framed = [&](const uint8_t* row, int x) { return x == 0 || x == w - 1 ? uint8_t{255} : row[x]; };
    auto edgeLuma = [&](uint8_t* out, int x) {
        const auto side = [&](int at) { return at == 0 || at == w - 1 ? 4 * Rows::WHITE_LUMA : vertical[at]; };
        out[x] = static_cast<uint8_t>((side(x - 1) + side(x + 1) + 2 * vertical[x]) >> 8);
    };

    for (int y = 0; y < h; ++y) {
        // Luma row y - 1 is done once its lower neighbour, row y, is in.
        uint16_t* const luma = lumaRow(y);
        uint16_t* const top = y >= 2 ? lumaRow(y + 1) : nullptr;  // rows y - 2, y - 1 of the ring
        uint16_t* const centre = lumaRow(y + 2);
        if (y == 0 || y == h - 1) {
            for (uint8_t* row : channel) std::fill_n(row, wide, uint8_t{255});
            std::fill_n(luma, wide, Rows::WHITE_LUMA);
            if (y >= 2) K::VerticalLuma(top, centre, luma, vertical, 0, w);
        } else {
            K::RowPlanes(rgb + static_cast<size_t>(y) * wide * 3, channel[0], channel[1], channel[2], luma, top, centre,
                         vertical, 0, w);
            luma[0] = luma[w - 1] = Rows::WHITE_LUMA;
        }
        if (y >= 2) {
            uint8_t* const out = lumaPlane + static_cast<size_t>(y - 1) * static_cast<size_t>(twEven);
            K::HorizontalLuma(vertical, out, 0, twEven);
            out[0] = 255;
            if (lumaTo >= 2) {
                edgeLuma(out, 1);
                edgeLuma(out, lumaTo - 1);
            }
            if (lumaTo < twEven) out[lumaTo] = 255;
        }

        // Block row by is done once source row 2 by + 2 is in; the first and the last,
        // which have a frame row, once rows 2 and h - 1 are.
        uint16_t* const sums = sumsRow(y);
        auto edgeSums = [&] {
            forEdgeBlock([&](int bx) {
                for (int c = 0; c < 3; ++c) {
                    const uint8_t* const row = channel[c];
                    auto at = [&](int x) { return framed(row, x); };
                    const int left = 2 * bx, right = 2 * bx + 1;
                    const bool leftIn = left >= 1, rightIn = right <= w - 2;
                    // Both pixels inside: 1, 3, 3, 1; one: 1, 2, 1 around it and the
                    // frame pixel's share; none: the frame pixels' shares.
                    sums[SumIndex(c, bx)] =
                        leftIn && rightIn
                            ? static_cast<uint16_t>(at(left - 1) + 3 * (at(left) + at(right)) + at(right + 1))
                        : leftIn  ? static_cast<uint16_t>(at(left - 1) + 2 * at(left) + at(right) + WHITE_COLUMN)
                        : rightIn ? static_cast<uint16_t>(at(left) + 2 * at(right) + at(right + 1) + WHITE_COLUMN)
                                  : static_cast<uint16_t>(2 * WHITE_COLUMN);
                }
            });
        };
        if (y % 2 == 0 && y >= 4 && y <= h - 2) {
            const uint16_t* const above[3] = {sumsRow(y - 3), sumsRow(y - 2), sumsRow(y - 1)};
            uint8_t* const out = chromaRow(y / 2 - 1);
            K::InnerBlockColumns(channel, above, sums, out, chunks, blocks);
            edgeSums();
            forEdgeBlock([&](int bx) { PlainKernels::InnerBlock(above, sums, out, bx); });
        } else {
            K::BlockColumns(channel, sums, chunks);
            edgeSums();
            if (h == 2 && y == 1) {
                // Every pixel is frame.
                for (int bx = 0; bx < blocks; ++bx) {
                    BlockChroma(4 * Rows::WHITE_SUM, 4 * Rows::WHITE_SUM, 4 * Rows::WHITE_SUM, chromaRow(0) + 2 * bx);
                }
            } else if (h >= 4 && (y == 2 || y == h - 1)) {
                const uint16_t* const rows[3] = {sumsRow(y - 2), sumsRow(y - 1), sums};
                K::FrameRowBlocks(rows, chromaRow(y == 2 ? 0 : h / 2 - 1), chunks, blocks);
            }
        }
    }
    std::fill_n(lumaPlane, twEven, uint8_t{255});
    std::fill_n(lumaPlane + static_cast<size_t>(h - 1) * static_cast<size_t>(twEven), twEven, uint8_t{255});
}

}  // namespace

ChromaPackRows::Kernels ChromaPackRows::Best() {
#ifdef CHROMA_PACK_X86
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return Kernels::Avx2;
#endif
    return Kernels::Plain;
}

void ChromaPackRows::Pack(const uint8_t* rgb, int width, int height, uint8_t* luma, uint8_t* chroma, Kernels kernels) {
    if (width < 2 || height < 2) return;
#ifdef CHROMA_PACK_X86
    if (kernels == Kernels::Avx2) return PackWith<Avx2Kernels>(rgb, width, height, luma, chroma);
#else
    (void)kernels;
#endif
    PackWith<PlainKernels>(rgb, width, height, luma, chroma);
}

}  // namespace storage
