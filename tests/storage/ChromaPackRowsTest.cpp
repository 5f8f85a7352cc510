/*
 * Packs pseudo-random images of fixed sizes with each available kernel set and compares a digest
 * of both output planes with a stored value. A changed digest means that the packed bytes changed,
 * even if by a single step.
 */
#include "storage/ChromaPackRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using storage::ChromaPackRows;

namespace {

// Taking the start value as a parameter lets one digest run over several buffers. The product
// wraps at 64 bits, which is well defined for unsigned numbers.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes, uint64_t hash = 0xcbf29ce484222325ull) {
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3ull;
    return hash;
}

}  // namespace

// Stored planes are read back by shaders as they are, so both kernel sets must keep
// giving the bytes of the first release: these digests were taken from it.
TEST(ChromaPackRowsTest, EveryKernelSetKeepsTheStoredBytes) {
    struct Case {
        int width, height;
        bool extremes;  // every byte 0 or 255, for the largest sums
        uint64_t digest;
    };
    const Case cases[] = {
        {5, 4, false, 0x74a1880e411cbc7e},     {31, 9, false, 0xc4c782b57b9d3333},
        {37, 23, false, 0xa2ba9a4bcb833445},   {64, 48, false, 0x15e0e975328fc3c5},
        {129, 130, false, 0x61651a8e4cc5eaba}, {333, 41, false, 0x8de1762680b92d14},
        {1024, 6, false, 0x1ccf6bd532a5f357},  {48, 16, true, 0xb3c7463468bf331d},
        {97, 33, true, 0x832a83a05233082e},
    };
    // The plain kernels are always tested. The best set is added only where it differs, so a
    // machine without a faster one does not test the same set twice.
    std::vector<ChromaPackRows::Kernels> kernels{ChromaPackRows::Kernels::Plain};
    if (ChromaPackRows::Best() != ChromaPackRows::Kernels::Plain) kernels.push_back(ChromaPackRows::Best());
    for (const Case& c : cases) {
        // The seed comes from the size, 5004 for 5 x 4, and the standard fixes this generator's
        // output, so the input is the same on every platform.
        std::mt19937 random(static_cast<unsigned>(c.width * 1000 + c.height));
        std::vector<uint8_t> rgb(static_cast<size_t>(c.width) * c.height * 3);
        for (auto& byte : rgb) byte = c.extremes ? ((random() & 1) ? 255 : 0) : static_cast<uint8_t>(random());
        for (const ChromaPackRows::Kernels k : kernels) {
            // Odd sizes round down: 5 x 4 gives 4 * 4 = 16 luma and 2 * 2 * 2 = 8 chroma bytes.
            // The fill value makes a byte that Pack leaves unwritten change the digest.
            std::vector<uint8_t> luma(static_cast<size_t>(c.width & ~1) * (c.height & ~1), 0xAA);
            std::vector<uint8_t> chroma(static_cast<size_t>(c.width / 2) * (c.height / 2) * 2, 0xAA);
            ChromaPackRows::Pack(rgb.data(), c.width, c.height, luma.data(), chroma.data(), k);
            // The inner call hashes luma first, and its result is the start value for chroma.
            EXPECT_EQ(Fnv1a(chroma, Fnv1a(luma)), c.digest)
                << c.width << "x" << c.height << " kernels " << static_cast<int>(k);
        }
    }
}
