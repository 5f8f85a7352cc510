#pragma once
// The arithmetic of ChromaPack: turns a 24-bit image into its luma and chroma planes
// in one pass over the source rows, each row read once and its intermediate rows kept
// in a few small buffers. Two sets of row kernels give the same bytes: plain loops
// for any processor, and AVX2 where the processor has it.
#include <cstdint>

namespace storage {

class ChromaPackRows {
public:
    enum class Kernels { Plain, Avx2 };

    // The conversions in 16-bit fixed point (x 65536), applied to the blur's sums.
    static constexpr uint16_t Y_R = 19595, Y_G = 38470, Y_B = 7471;  // sum 65536
    static constexpr uint16_t CR_G = 27439, CR_B = 5329;             // Cr's R weight is one half
    static constexpr uint16_t CB_R = 11058, CB_G = 21710;            // Cb's B weight is one half
    // Luma takes three rounded-down products (losing less than 3 in 1/256 steps), then
    // rounds to 1/16 steps: 2 makes up for the loss, so white is exact, 8 rounds.
    static constexpr uint16_t LUMA_BIAS = 2 + 8;
    static constexpr uint16_t CHROMA_OFFSET = 32640;  // the 0.5 offset: 127.5 x 256
    // A white pixel's luma in 1/16 steps, and the channel sum of a white
    // pixel's 3 x 3 blur (16x the value).
    static constexpr uint16_t WHITE_LUMA = 16 * 255;
    static constexpr uint16_t WHITE_SUM = 16 * 255;

    // The best kernels this processor runs.
    static Kernels Best();

    // `rgb`: width x height pixels of 3 bytes. Writes the planes of the framed and
    // blurred image described in ChromaPack.h: luma (width & ~1) x (height & ~1) bytes,
    // chroma (width / 2) x (height / 2) pairs of bytes. Nothing for an image narrower
    // or lower than 2.
    static void Pack(const uint8_t* rgb, int width, int height, uint8_t* luma, uint8_t* chroma, Kernels kernels);
};

}  // namespace storage
