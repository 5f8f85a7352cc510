/*
 * Checks Base64 encoding and decoding in both alphabets, with and without padding, against
 * published vectors, hand-picked bytes and round trips. Damaged input goes through both decoding
 * forms: TryDecode must report failure by its result and Decode by throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

namespace {

using crypto::Base64;
using crypto::Base64Alphabet;
using crypto::Base64Padding;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

struct Rfc4648Case {
    std::string plain;
    std::string padded;
    std::string unpadded;
};

// RFC 4648, section 10. These texts use no "+" or "/", so both alphabets agree.
const std::vector<Rfc4648Case> kRfc4648 = {
    {"", "", ""},
    {"f", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
};

TEST(Base64Test, Rfc4648VectorsInBothAlphabetsWithAndWithoutPadding) {
    for (auto alphabet : {Base64Alphabet::Standard, Base64Alphabet::UrlSafe}) {
        for (const auto& c : kRfc4648) {
            EXPECT_EQ(Base64::Encode(c.plain, alphabet), c.padded);
            EXPECT_EQ(Base64::Encode(c.plain, alphabet, Base64Padding::Without), c.unpadded);
            // Decoding is given no padding option, so one decoder must accept both the padded and
            // the unpadded text.
            EXPECT_EQ(Base64::Decode(c.padded, alphabet), Bytes(c.plain)) << c.padded;
            EXPECT_EQ(Base64::Decode(c.unpadded, alphabet), Bytes(c.plain)) << c.unpadded;
        }
    }
}

TEST(Base64Test, TheAlphabetsDifferInTwoCharacters) {
    // Chosen so that the six-bit groups alternate between 62 and 63, the two values on which the
    // alphabets differ. The last group is 60, which is "8" in both.
    const std::vector<uint8_t> bytes = {0xfb, 0xff, 0xbf, 0xfb, 0xff};
    EXPECT_EQ(Base64::Encode(bytes), "+/+/+/8=");
    EXPECT_EQ(Base64::Encode(bytes, Base64Alphabet::UrlSafe), "-_-_-_8=");
    EXPECT_EQ(Base64::Encode(bytes, Base64Alphabet::UrlSafe, Base64Padding::Without), "-_-_-_8");
    EXPECT_EQ(Base64::Decode("-_-_-_8", Base64Alphabet::UrlSafe), bytes);
    EXPECT_FALSE(Base64::TryDecode("-_-_-_8=", Base64Alphabet::Standard));
    EXPECT_FALSE(Base64::TryDecode("+/+/+/8=", Base64Alphabet::UrlSafe));
}

TEST(Base64Test, UrlSafeDecoderReadsItsOwnOutputForEveryTailLength) {
    std::vector<uint8_t> bytes;
    for (int length = 0; length < 40; ++length) {
        for (auto padding : {Base64Padding::With, Base64Padding::Without}) {
            const auto text = Base64::Encode(bytes, Base64Alphabet::UrlSafe, padding);
            EXPECT_EQ(Base64::Decode(text, Base64Alphabet::UrlSafe), bytes) << text;
        }
        // Growing by one byte per round covers all three remainders modulo 3. The cast wraps the
        // value: round 1 gives 240 + 37 = 277, stored as 21.
        bytes.push_back(static_cast<uint8_t>(0xf0 + length * 37));
    }
}

TEST(Base64Test, WhiteSpaceIsSkippedAndDamagedTextIsAnError) {
    EXPECT_EQ(Base64::Decode("Zm9v\nYmFy"), Bytes("foobar"));
    // In order: a lone character, a fifth character left over, incomplete padding, data after
    // padding, a character outside the alphabet, and "h" (33), whose unused low bits are not zero.
    for (const char* bad : {"Z", "Zm9vY", "Zg=", "Zg==Zg==", "Zm9v!", "Zh=="}) {
        EXPECT_FALSE(Base64::TryDecode(bad)) << bad;
        EXPECT_THROW(Base64::Decode(bad), crypto::CryptoError) << bad;
    }
}

}  // namespace
