/*
 * Holds the encryption, keyed hash, Base64 and MD5 helpers to fixed expected values, with no state
 * carried between calls. Binary results are turned into hex first, so that a mismatch is readable.
 * Where no outside value is given, two calls are compared with each other or a text is encoded and
 * decoded again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Cipher.h"
#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Hex.h"

namespace {

using crypto::Hex;
using foundation::Cipher;

TEST(CipherTest, DesEncryptIsEcbWithPkcs7UnderTheFirstEightKeyCharacters) {
    // Ciphertexts from OpenSSL's des-ecb with PKCS#7 padding under the key "12345678".
    EXPECT_EQ(Hex::Encode(Cipher::DesEncrypt("12345678", "hello world, 1")), "28dba02eb5f6dd471e1472a4b2022651");
    // PKCS#7 pads even an empty text, so one full 8-byte block (16 hex digits) comes out. The 14
    // characters above take 2 padding bytes and fill two blocks.
    EXPECT_EQ(Hex::Encode(Cipher::DesEncrypt("12345678", "")), "feb959b7d4642fcb");
    EXPECT_EQ(Cipher::DesEncrypt("12345678-and-more", "hello world, 1"),
              Cipher::DesEncrypt("12345678", "hello world, 1"));
}

TEST(CipherTest, DesEncryptReadsTextAsAscii) {
    // "é" is one character, so "1234567é" is an 8-character key whose last byte is "?".
    EXPECT_EQ(Cipher::DesEncrypt("1234567\xc3\xa9", "x"), Cipher::DesEncrypt("1234567?", "x"));
    EXPECT_EQ(Cipher::DesEncrypt("12345678", "caf\xc3\xa9"), Cipher::DesEncrypt("12345678", "caf?"));
    EXPECT_THROW(Cipher::DesEncrypt("1234567", "x"), std::invalid_argument);
    // The key has eight bytes in UTF-8 but seven characters; length is counted after the
    // conversion to ASCII, so it is too short.
    EXPECT_THROW(Cipher::DesEncrypt("123456\xc3\xa9", "x"), std::invalid_argument);  // 7 characters
}

TEST(CipherTest, HmacSha256OfUtf8Texts) {
    const auto mac = Cipher::HmacSha256("Jefe", "what do ya want for nothing?");
    EXPECT_EQ(Hex::Encode(mac), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CipherTest, UrlSafeBase64DropsThePaddingAndReadsItsOwnOutput) {
    // The 16 bits split into 62, 63 and, filled up with two zero bits, 60: the characters "-", "_"
    // and "8". Standard Base64 would write "+/8=".
    EXPECT_EQ(Cipher::Base64EncodeUrlSafe(std::vector<uint8_t>{0xfb, 0xff}), "-_8");
    EXPECT_EQ(Cipher::Base64EncodeUrlSafe(std::string_view("f")), "Zg");
    // Lengths 0 to 3 cover the different padding cases, and the last two texts hold multi-byte
    // UTF-8.
    const std::vector<std::string> texts = {
        "", "f", "fo", "foo", "?>?>", "h\xc3\xa9llo w\xc3\xb6rld", "\xe2\x82\xac 5"};
    for (const auto& text : texts) {
        EXPECT_EQ(Cipher::Base64DecodeUrlSafe(Cipher::Base64EncodeUrlSafe(text)), text) << text;
    }
    EXPECT_EQ(Cipher::Base64DecodeUrlSafe("Pz4_Pg=="), "?>?>");  // padded, as other encoders write it
    EXPECT_EQ(Cipher::Base64DecodeUrlSafe("Pz4/Pg"), "?>?>");    // standard characters are read too
    EXPECT_THROW(Cipher::Base64DecodeUrlSafe("P!"), crypto::CryptoError);
}

TEST(CipherTest, EncryptMd5IsLowerCaseHexAndEmptyForNoSource) {
    EXPECT_EQ(Cipher::EncryptMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Cipher::EncryptMD5("http://127.0.0.1/a.png"), "8d7be944aec2c03b8b0616fecfb90ac4");
    // An empty source gives an empty text, not the MD5 digest of zero bytes.
    EXPECT_EQ(Cipher::EncryptMD5(""), "");
}

}  // namespace
