/*
 * Checks how text turns into bytes and back in ASCII and UTF-8, with damaged input giving
 * replacement characters instead of a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/TextEncoder.h"

namespace {

using foundation::TextEncoder;
using foundation::TextEncoding;

// A literal converts to string_view up to its first NUL, so a case written this way cannot contain
// a zero byte.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(TextEncoderTest, AsciiReplacesEveryOtherCharacterWithOneQuestionMark) {
    // é (2 bytes), € (3 bytes), 😀 (4 bytes) are one character each.
    EXPECT_EQ(TextEncoder::GetBytes("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z", TextEncoding::ASCII), Bytes("a???z"));
    EXPECT_EQ(TextEncoder::GetString(Bytes("ok\xff"), TextEncoding::ASCII), "ok?");
    EXPECT_EQ(TextEncoder::GetBytes("h\xc3\xa9", TextEncoding::UTF8), Bytes("h\xc3\xa9"));
}

TEST(TextEncoderTest, DamagedUtf8ReadsAsReplacementCharacters) {
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\xffb"
    // would be one escape, not 0xff then 'b'. In the surrogate case 0xa0 cannot follow 0xed, so
    // each of the three bytes gets its own replacement.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        {"a\xff"
         "b",
         "a" + fffd + "b"},
        {"\xc0\xaf", fffd + fffd},             // overlong form
        {"\xed\xa0\x80", fffd + fffd + fffd},  // surrogate
        {"\xe2\x82", fffd},                    // cut short: one replacement for the piece
        {"\xe2\x82"
         "a",
         fffd + "a"},
        {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(TextEncoder::GetString(Bytes(c.bytes), TextEncoding::UTF8), c.text);
}

}  // namespace
