#include "storage/ByteUtil.h"

#include <cstring>
#include <stdexcept>

namespace storage {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The defaults are the invalid result, so a plain "return {}" in DecodeOne means U+FFFD, one byte
// consumed, not valid.
struct Decoded {
    uint32_t codePoint = kReplacement;
    int length = 1;  // bytes consumed; an invalid sequence consumes one byte
    bool valid = false;
};

// One code point of well-formed UTF-8 (no overlong forms, no surrogates, at most
// U+10FFFF), or an invalid one-byte step.
Decoded DecodeOne(const uint8_t* p, size_t n) {
    // Read without a check: n must be at least 1, which the callers' loop conditions ensure.
    const uint8_t b0 = p[0];
    if (b0 < 0x80) return {b0, 1, true};
    int length = 0;
    uint32_t cp = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    uint32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A continuation byte (80 to BF) or F8 and above cannot start a sequence.
        return {};
    }
    if (n < static_cast<size_t>(length)) return {};
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return {cp, length, true};
}

// The reverse of DecodeOne, without checks of its own, since its input comes from there. U+FFFD
// becomes EF BF BD.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The text's length as the platform's string type counts it: UTF-16 code units.
size_t Utf16Length(std::string_view str) {
    size_t units = 0;
    const auto* p = reinterpret_cast<const uint8_t*>(str.data());
    for (size_t at = 0; at < str.size();) {
        const Decoded d = DecodeOne(p + at, str.size() - at);
        // Code points from 0x10000 on take a surrogate pair; an invalid byte counts as one unit.
        units += d.codePoint >= 0x10000 ? 2 : 1;
        at += d.length;
    }
    return units;
}

}  // namespace

void ByteUtil::OutOfRange(size_t bufferSize, int i, int count, const char* operation) {
    throw std::out_of_range(std::string("ByteUtil.") + operation + ": " + std::to_string(count) + " bytes at index " +
                            std::to_string(i) + " do not fit a buffer of " + std::to_string(bufferSize) + " bytes");
}

void ByteUtil::PutZeros(std::span<uint8_t> buffer, int& i, int targetIndex) {
    if (i >= targetIndex) return;
    CheckRange(buffer.size(), i, targetIndex - i, "PutZeros");
    std::memset(buffer.data() + i, 0, static_cast<size_t>(targetIndex - i));
    i = targetIndex;
}

void ByteUtil::PutString(std::span<uint8_t> buffer, int& i, std::string_view str, int maxBytes, bool ascii) {
    if (maxBytes < 1) return;
    CheckRange(buffer.size(), i, maxBytes, "PutString");
    uint8_t* out = buffer.data() + i;
    const auto* p = reinterpret_cast<const uint8_t*>(str.data());
    size_t written = 0;
    if (ascii) {
        const size_t characters = Utf16Length(str);
        if (characters > static_cast<size_t>(maxBytes)) {
            throw std::length_error("string is too long, str=" + std::string(str) + " str.Length=" +
                                    std::to_string(characters) + " maxBytes=" + std::to_string(maxBytes));
        }
        for (size_t at = 0; at < str.size();) {
            // A byte that is not UTF-8 stands for itself.
            const Decoded d = DecodeOne(p + at, str.size() - at);
            out[written++] = static_cast<uint8_t>(d.valid ? d.codePoint : p[at]);
            at += d.length;
        }
    } else {
        if (str.size() > static_cast<size_t>(maxBytes)) {
            throw std::length_error(
                "string is too long, str=" + std::string(str) + " str.Length=" + std::to_string(Utf16Length(str)) +
                " convertBytes.Length=" + std::to_string(str.size()) + " maxBytes=" + std::to_string(maxBytes));
        }
        std::memcpy(out, p, str.size());
        written = str.size();
    }
    std::memset(out + written, 0, static_cast<size_t>(maxBytes) - written);
    i += maxBytes;
}

std::string ByteUtil::GetString(std::span<const uint8_t> buffer, int& i, int maxBytes) {
    if (maxBytes < 1) return {};
    CheckRange(buffer.size(), i, maxBytes, "GetString");
    const uint8_t* p = buffer.data() + i;
    const auto* zero = static_cast<const uint8_t*>(std::memchr(p, 0, static_cast<size_t>(maxBytes)));
    // Bytes after the first zero are ignored, yet the index still passes the whole field.
    const size_t n = zero ? static_cast<size_t>(zero - p) : static_cast<size_t>(maxBytes);
    i += maxBytes;
    std::string out;
    out.reserve(n);
    for (size_t at = 0; at < n;) {
        const Decoded d = DecodeOne(p + at, n - at);
        // The result can be longer than the field, because an invalid byte turns into the three
        // bytes of U+FFFD.
        AppendUtf8(out, d.codePoint);
        at += d.length;
    }
    return out;
}

bool ByteUtil::IsUtf8(std::span<const uint8_t> bytes) {
    // An empty range counts as well-formed.
    for (size_t at = 0; at < bytes.size();) {
        const Decoded d = DecodeOne(bytes.data() + at, bytes.size() - at);
        if (!d.valid) return false;
        at += d.length;
    }
    return true;
}

}  // namespace storage
