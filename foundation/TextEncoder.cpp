/*
 * Turns UTF-8 text into bytes and bytes back into UTF-8 text, replacing what the chosen encoding
 * cannot carry. Text going to ASCII and bytes read as UTF-8 are walked with SequenceLength, which
 * measures one sequence at a time and tells the caller how far to step past a broken one. The
 * other two paths skip that walk: text going to UTF-8 is copied byte for byte, damaged or not, and
 * ASCII input is judged one byte at a time.
 */
#include "foundation/TextEncoder.h"

namespace foundation {

namespace {

constexpr char32_t kReplacementCharacter = 0xfffd;
constexpr uint8_t kAsciiLimit = 0x80;

// The length of the well-formed UTF-8 sequence at bytes[at], or 0 when it is broken;
// `consumed` is then the length of its longest valid beginning (at least 1), which is
// what one U+FFFD replaces.
size_t SequenceLength(std::span<const uint8_t> bytes, size_t at, size_t& consumed) {
    const uint8_t lead = bytes[at];
    consumed = 1;
    if (lead < kAsciiLimit) return 1;
    size_t length = 0;
    // The range for the second byte, narrowed below for some leads. With E0 80 80, low is 0xa0, so
    // the first 80 is refused with consumed at 1, and each 80 then counts as broken on its own:
    // three U+FFFD in all.
    uint8_t low = 0x80;
    uint8_t high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong forms
        if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;   // no overlong forms
        if (lead == 0xf4) high = 0x8f;  // nothing above U+10FFFF
    } else {
        // Stray continuation bytes, C0, C1 and F5 upward cannot begin a sequence, so just that one
        // byte is consumed.
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) return 0;
        const uint8_t next = bytes[at + i];
        if (next < low || next > high) return 0;
        low = 0x80;
        high = 0xbf;
        // Counts accepted bytes only: E2 82 41 stops at 41 with consumed at 2, so 41 is read next
        // as the letter A.
        consumed = i + 1;
    }
    return length;
}

void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xc0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xe0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (c & 0x3f));
    }
}

std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::vector<uint8_t> TextEncoder::GetBytes(std::string_view text, TextEncoding encoding) {
    const auto bytes = BytesOf(text);
    if (encoding == TextEncoding::UTF8) return {bytes.begin(), bytes.end()};
    std::vector<uint8_t> ascii;
    ascii.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        size_t consumed = 0;
        const size_t length = SequenceLength(bytes, at, consumed);
        // One question mark per sequence, not per byte: E2 82 AC gives a single one, and so does a
        // broken sequence, whose length is 0.
        ascii.push_back(length == 1 ? bytes[at] : static_cast<uint8_t>(AsciiReplacement));
        at += length == 0 ? consumed : length;
    }
    return ascii;
}

std::string TextEncoder::GetString(std::span<const uint8_t> bytes, TextEncoding encoding) {
    std::string text;
    text.reserve(bytes.size());
    if (encoding == TextEncoding::ASCII) {
        for (uint8_t b : bytes) text += b < kAsciiLimit ? static_cast<char>(b) : AsciiReplacement;
        return text;
    }
    for (size_t at = 0; at < bytes.size();) {
        size_t consumed = 0;
        const size_t length = SequenceLength(bytes, at, consumed);
        if (length == 0) {
            // Adds EF BF BD, so a single bad byte grows to three and the text can outgrow the size
            // reserved above.
            AppendUtf8(text, kReplacementCharacter);
            at += consumed;
        } else {
            text.append(reinterpret_cast<const char*>(bytes.data() + at), length);
            at += length;
        }
    }
    return text;
}

}  // namespace foundation
