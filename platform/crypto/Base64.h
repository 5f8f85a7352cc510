#pragma once
// Base64 in the standard and the URL-safe alphabet. The decoder takes its encoder's
// output with or without the "=" padding, and skips white space; anything else that is
// not Base64 of the chosen alphabet is an error.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crypto {

enum class Base64Alphabet {
    Standard,  // "+" and "/"
    UrlSafe,   // "-" and "_"
};

enum class Base64Padding { With, Without };

class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes, Base64Alphabet alphabet = Base64Alphabet::Standard,
                              Base64Padding padding = Base64Padding::With);
    static std::string Encode(std::string_view text, Base64Alphabet alphabet = Base64Alphabet::Standard,
                              Base64Padding padding = Base64Padding::With);

    // Throws CryptoError naming the fault.
    static std::vector<uint8_t> Decode(std::string_view text, Base64Alphabet alphabet = Base64Alphabet::Standard);
    static std::optional<std::vector<uint8_t>> TryDecode(std::string_view text,
                                                         Base64Alphabet alphabet = Base64Alphabet::Standard);
};

}  // namespace crypto
