#pragma once
// Bit tricks on 32-bit integers: powers of two (texture sizes) and flag words.
#include <cstdint>

namespace foundation {

class BitwiseUtil {
public:
    static bool IsPowerOf2(int x);
    // Index of the lowest set bit among bits 0 to 30; 0 when none of them is set.
    static int GetShift(int x);
    // 1 for x < 2, else the smallest power of two >= x. The result is 64-bit because
    // for x above 2^30 that power is 2^31, which no int holds.
    static int64_t UpperPowerOf2(int x);
    static bool GetFlag(int flags, int flagBit);
    // Sets (isTrue) or clears the bits of flagBit; gives whether flags changed.
    static bool SetFlag(int& flags, int flagBit, bool isTrue);
};

}  // namespace foundation
