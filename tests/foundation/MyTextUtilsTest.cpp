/*
 * Checks how MyTextUtils joins key and value pairs and how its own form of Base64 is written and
 * read. The encoder adds two equals signs after the normal padding and the decoder takes one such
 * pair off, while plain Base64 still has to decode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MyTextUtils.h"
#include "platform/crypto/CryptoError.h"

namespace {

using foundation::MyTextUtils;
using foundation::TextEncoding;

TEST(MyTextUtilsTest, CombineWritesPairs) {
    EXPECT_EQ(MyTextUtils::Combine(true, ":", ",", {"a", "1", "b", "2"}), "\"a\":\"1\",\"b\":\"2\"");
    EXPECT_EQ(MyTextUtils::Combine(false, "=", "&", {"a", "1", "b", "2"}), "a=1&b=2");
    // A key without a value is dropped together with its separator.
    EXPECT_EQ(MyTextUtils::Combine(false, "=", "&", {"a", "1", "odd"}), "a=1");
    EXPECT_EQ(MyTextUtils::Combine(false, "=", "&", {}), "");
}

TEST(MyTextUtilsTest, EncodeBase64AlwaysAppendsTwoEqualsSigns) {
    EXPECT_EQ(MyTextUtils::EncodeBase64("abc"), "YWJj==");
    EXPECT_EQ(MyTextUtils::EncodeBase64("a"), "YQ====");
    EXPECT_EQ(MyTextUtils::EncodeBase64(""), "==");
    // The two bytes of the accented letter become one question mark in ASCII, so "caf?" is what
    // gets encoded.
    EXPECT_EQ(MyTextUtils::EncodeBase64("caf\xc3\xa9", TextEncoding::ASCII),
              "Y2FmPw=="
              "==");
}

TEST(MyTextUtilsTest, DecodeBase64ReadsEncodeBase64AndPlainBase64) {
    // The lengths cover the three padding cases of Base64: none, one and two equals signs.
    for (const std::string text : {"", "a", "ab", "abc", "abcd", "h\xc3\xa9llo"}) {
        EXPECT_EQ(MyTextUtils::DecodeBase64(MyTextUtils::EncodeBase64(text)), text) << text;
    }
    EXPECT_EQ(MyTextUtils::DecodeBase64("YWJj"), "abc");
    EXPECT_EQ(MyTextUtils::DecodeBase64("YQ=="), "a");             // one "==" removed, the rest read unpadded
    EXPECT_EQ(MyTextUtils::DecodeBase64("/w=="), "\xef\xbf\xbd");  // a broken UTF-8 byte reads as U+FFFD
    EXPECT_EQ(MyTextUtils::DecodeBase64("/w==", TextEncoding::ASCII), "?");
    EXPECT_THROW(MyTextUtils::DecodeBase64("not base64!"), crypto::CryptoError);
}

}  // namespace
