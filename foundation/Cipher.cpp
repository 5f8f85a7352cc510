/*
 * Turns text into the bytes each algorithm needs and passes them to the crypto library, keeping no
 * state between calls. DES and HMAC results are raw bytes, which the URL-safe Base64 functions can
 * carry as text.
 */
#include "foundation/Cipher.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/TextEncoder.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/HmacSha256.h"
#include "platform/crypto/Md5.h"

namespace foundation {

std::vector<uint8_t> Cipher::DesEncrypt(std::string_view key, std::string_view encryptString) {
    // Characters, not bytes: a key that is ASCII in its first 8 characters is 8 bytes.
    auto keyBytes = TextEncoder::GetBytes(key, TextEncoding::ASCII);
    if (keyBytes.size() < DesKeyLength) {
        throw std::invalid_argument("Cipher.DesEncrypt: the key needs at least " + std::to_string(DesKeyLength) +
                                    " characters");
    }
    // Characters past the eighth play no part: "abcdefghij" and "abcdefgh" give the same output.
    keyBytes.resize(DesKeyLength);
    const crypto::Des des(keyBytes);
    // Padding is added even to a full block: 5 characters give 8 bytes, 8 characters give 16.
    return des.EncryptEcb(TextEncoder::GetBytes(encryptString, TextEncoding::ASCII), crypto::DesPadding::Pkcs7);
}

std::array<uint8_t, 32> Cipher::HmacSha256(std::string_view keyStr, std::string_view valueStr) {
    return crypto::HmacSha256::Mac(keyStr, valueStr);
}

std::string Cipher::Base64EncodeUrlSafe(std::span<const uint8_t> bytes) {
    return crypto::Base64::Encode(bytes, crypto::Base64Alphabet::UrlSafe, crypto::Base64Padding::Without);
}

std::string Cipher::Base64EncodeUrlSafe(std::string_view text) {
    return crypto::Base64::Encode(text, crypto::Base64Alphabet::UrlSafe, crypto::Base64Padding::Without);
}

std::string Cipher::Base64DecodeUrlSafe(std::string_view str) {
    // Both alphabets are read: the URL-safe characters are mapped back to standard ones.
    std::string standard(str);
    // For example, "ab-_" is decoded as "ab+/".
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    return TextEncoder::GetString(crypto::Base64::Decode(standard), TextEncoding::UTF8);
}

std::string Cipher::EncryptMD5(std::string_view source) {
    // Skips the hash, since MD5 of no bytes is a digest of its own and not empty text.
    if (source.empty()) return {};
    return crypto::Md5::HexHash(source);
}

}  // namespace foundation
