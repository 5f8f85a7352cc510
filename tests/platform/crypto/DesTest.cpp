#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/crypto/CryptoError.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"

namespace {

using crypto::Des;
using crypto::DesPadding;
using crypto::Hex;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(DesTest, PublishedKnownAnswers) {
    // The worked example of the DES standard's tutorials (key 133457799BBCDFF1).
    EXPECT_EQ(
        Hex::Encode(Des(Hex::Decode("133457799bbcdff1")).EncryptEcb(Hex::Decode("0123456789abcdef"), DesPadding::None)),
        "85e813540f0ab405");
    // The ECB example of FIPS 81.
    EXPECT_EQ(Hex::Encode(
                  Des(Hex::Decode("0123456789abcdef")).EncryptEcb(Bytes("Now is the time for all "), DesPadding::None)),
              "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53");
}

struct PaddedCase {
    std::string key;
    std::string plain;
    std::string cipher;
};

TEST(DesTest, Pkcs7PaddingAsThePeersWriteIt) {
    // Ciphertexts produced independently (OpenSSL des-ecb with its default PKCS#7 padding).
    const std::vector<PaddedCase> cases = {
        {"12345678", "", "feb959b7d4642fcb"},                                // a whole pad block
        {"12345678", "hello world, 1", "28dba02eb5f6dd471e1472a4b2022651"},  // 2 pad bytes
        {"key12345", "12345678", "7baae9c404434b5ebde993c50d26fee3"},        // 8 bytes -> 16
    };
    for (const auto& c : cases) {
        const Des des(Bytes(c.key));
        const auto cipher = des.EncryptEcb(Bytes(c.plain), DesPadding::Pkcs7);
        EXPECT_EQ(Hex::Encode(cipher), c.cipher) << c.plain;
        EXPECT_EQ(des.DecryptEcb(cipher, DesPadding::Pkcs7), Bytes(c.plain));
    }
}

TEST(DesTest, BadKeysAndDamagedCiphertextAreErrors) {
    EXPECT_THROW(Des(Bytes("1234567")), crypto::CryptoError);
    EXPECT_THROW(Des(Hex::Decode("0101010101010101")), crypto::CryptoError);  // weak key
    EXPECT_THROW(Des(Hex::Decode("01fe01fe01fe01fe")), crypto::CryptoError);  // semi-weak key
    const Des des(Bytes("12345678"));
    EXPECT_THROW(des.EncryptEcb(Bytes("abc"), DesPadding::None), crypto::CryptoError);
    EXPECT_THROW(des.DecryptEcb(Hex::Decode("feb959b7d4642f"), DesPadding::Pkcs7), crypto::CryptoError);
    // A different key decrypts the block to bytes that are no valid padding.
    const Des other(Bytes("87654321"));
    EXPECT_THROW(other.DecryptEcb(Hex::Decode("28dba02eb5f6dd471e1472a4b2022651"), DesPadding::Pkcs7),
                 crypto::CryptoError);
}

}  // namespace
