#pragma once
// Packing of numbers and fixed-width strings into byte buffers, as the record files
// lay them out: 32-bit little-endian integers and floats, zero-padded strings.
// Every operation advances the index argument; an index outside the buffer throws
// std::out_of_range instead of touching memory it does not own.
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace storage {

class ByteUtil {
public:
    static constexpr int BYTE_PER_INT = 4;

    // Zero bytes from i up to, not including, targetIndex; i ends at targetIndex
    // (unchanged when it is already past it).
    static void PutZeros(std::span<uint8_t> buffer, int& i, int targetIndex);

    static int32_t GetInt(std::span<const uint8_t> buffer, int& i) {
        CheckRange(buffer.size(), i, BYTE_PER_INT, "GetInt");
        const uint8_t* p = buffer.data() + i;
        i += BYTE_PER_INT;
        return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                    static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
    }
    static void PutInt(std::span<uint8_t> buffer, int& i, int32_t x) {
        CheckRange(buffer.size(), i, BYTE_PER_INT, "PutInt");
        const auto u = static_cast<uint32_t>(x);
        uint8_t* p = buffer.data() + i;
        p[0] = static_cast<uint8_t>(u);
        p[1] = static_cast<uint8_t>(u >> 8);
        p[2] = static_cast<uint8_t>(u >> 16);
        p[3] = static_cast<uint8_t>(u >> 24);
        i += BYTE_PER_INT;
    }
    static float GetFloat(std::span<const uint8_t> buffer, int& i) { return std::bit_cast<float>(GetInt(buffer, i)); }
    static void PutFloat(std::span<uint8_t> buffer, int& i, float x) { PutInt(buffer, i, std::bit_cast<int32_t>(x)); }

    // Writes exactly maxBytes bytes (nothing when maxBytes < 1): the string's bytes,
    // then zeros. `str` is UTF-8 text. With `ascii` each character gives its low
    // 8 bits and the limit counts characters; otherwise the UTF-8 bytes are written
    // and the limit counts bytes. A string over the limit throws std::length_error.
    static void PutString(std::span<uint8_t> buffer, int& i, std::string_view str, int maxBytes, bool ascii);

    // Decodes UTF-8 from i up to the first zero byte or maxBytes bytes, whichever
    // comes first (invalid sequences become U+FFFD); i += maxBytes.
    static std::string GetString(std::span<const uint8_t> buffer, int& i, int maxBytes);

    // Whether the bytes are well-formed UTF-8.
    static bool IsUtf8(std::span<const uint8_t> bytes);

private:
    static void CheckRange(size_t bufferSize, int i, int count, const char* operation) {
        if (i < 0 || count < 0 || static_cast<size_t>(i) + static_cast<size_t>(count) > bufferSize) {
            OutOfRange(bufferSize, i, count, operation);
        }
    }
    [[noreturn]] static void OutOfRange(size_t bufferSize, int i, int count, const char* operation);
};

}  // namespace storage
