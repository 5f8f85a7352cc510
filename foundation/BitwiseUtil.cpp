/*
 * Stateless bit tests and updates in which zero and negative numbers have defined answers.
 */
#include "foundation/BitwiseUtil.h"

#include <bit>

namespace foundation {

namespace {
constexpr uint32_t kLowBits = 0x7fffffffu;  // bits 0 to 30
}

// x & (x - 1) clears the lowest set bit: 8 gives 0, 12 gives 8.
bool BitwiseUtil::IsPowerOf2(int x) { return x > 0 && (x & (x - 1)) == 0; }

int BitwiseUtil::GetShift(int x) {
    const uint32_t bits = static_cast<uint32_t>(x) & kLowBits;
    return bits == 0 ? 0 : std::countr_zero(bits);
}

int64_t BitwiseUtil::UpperPowerOf2(int x) {
    if (x < 2) return 1;
    return static_cast<int64_t>(std::bit_ceil(static_cast<uint32_t>(x)));
}

// One shared bit is enough when flagBit holds several.
bool BitwiseUtil::GetFlag(int flags, int flagBit) { return (flags & flagBit) != 0; }

bool BitwiseUtil::SetFlag(int& flags, int flagBit, bool isTrue) {
    const int before = flags;
    flags = isTrue ? (flags | flagBit) : (flags & ~flagBit);
    return flags != before;
}

}  // namespace foundation
