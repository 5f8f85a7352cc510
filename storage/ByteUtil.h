#pragma once
// Packing of numbers and fixed-width strings into byte buffers, as the record files
// lay them out: 32-bit little-endian integers and floats, zero-padded strings.
// Every operation advances the index argument; an index outside the buffer throws
// std::out_of_range instead of touching memory it does not own.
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

    static int32_t GetInt(std::span<const uint8_t> buffer, int& i);
    static void PutInt(std::span<uint8_t> buffer, int& i, int32_t x);
    static float GetFloat(std::span<const uint8_t> buffer, int& i);
    static void PutFloat(std::span<uint8_t> buffer, int& i, float x);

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
    static void CheckRange(size_t bufferSize, int i, int count, const char* operation);
};

}  // namespace storage
