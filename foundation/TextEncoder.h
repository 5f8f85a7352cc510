#pragma once
// Text to bytes and back in a named encoding, with the replacement rules of the runtime
// the peers were written for: ASCII turns every other character into "?", and reading
// damaged UTF-8 gives U+FFFD for each broken sequence. Text in this code base is UTF-8.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

enum class TextEncoding { UTF8, ASCII };

class TextEncoder {
public:
    static constexpr char AsciiReplacement = '?';

    static std::vector<uint8_t> GetBytes(std::string_view text, TextEncoding encoding);
    // Always valid UTF-8.
    static std::string GetString(std::span<const uint8_t> bytes, TextEncoding encoding);
};

}  // namespace foundation
