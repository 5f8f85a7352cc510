#pragma once
// Hexadecimal text of byte strings, as digests are usually shown and stored
// (lower-case on output; either case accepted on input).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crypto {

class Hex {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // Throws CryptoError for an odd number of digits or a character that is no digit.
    static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace crypto
