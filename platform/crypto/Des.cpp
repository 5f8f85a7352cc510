/*
 * Encrypts and decrypts whole byte strings with a key schedule that the constructor sets up once
 * and the const methods only read. Padding is added before encryption, and checked and removed
 * after decryption, so both sides must use the same DesPadding.
 */
#include "platform/crypto/Des.h"

#include <string>

#include "platform/crypto/CryptoError.h"

namespace crypto {

Des::Des(std::span<const uint8_t> key) {
    // The length is checked first because des_set_key takes only a pointer and reads 8 bytes from
    // it.
    if (key.size() != kKeySize) {
        throw CryptoError("Des: the key must be " + std::to_string(kKeySize) + " bytes, not " +
                          std::to_string(key.size()));
    }
    if (!des_set_key(&mContext, key.data())) {
        throw CryptoError("Des: the key is a weak or semi-weak DES key");
    }
}

std::vector<uint8_t> Des::EncryptEcb(std::span<const uint8_t> plain, DesPadding padding) const {
    std::vector<uint8_t> block(plain.begin(), plain.end());
    if (padding == DesPadding::Pkcs7) {
        // Always 1 to 8: 5 bytes get three bytes of value 3, and 8 bytes get a whole extra block
        // of 8s, so the last byte is a pad length in every case.
        const size_t padLength = kBlockSize - plain.size() % kBlockSize;
        block.insert(block.end(), padLength, static_cast<uint8_t>(padLength));
    } else if (plain.size() % kBlockSize != 0) {
        throw CryptoError("Des: unpadded data of " + std::to_string(plain.size()) +
                          " bytes is no whole number of 8-byte blocks");
    }
    std::vector<uint8_t> cipher(block.size());
    // nettle's DES works block by block without chaining, which is ECB.
    des_encrypt(&mContext, block.size(), cipher.data(), block.data());
    return cipher;
}

std::vector<uint8_t> Des::DecryptEcb(std::span<const uint8_t> cipher, DesPadding padding) const {
    // Padded data has at least one block, so empty input is refused, which also keeps plain.back()
    // below valid. Without padding, empty input gives empty output.
    if (cipher.size() % kBlockSize != 0 || (padding == DesPadding::Pkcs7 && cipher.empty())) {
        throw CryptoError("Des: ciphertext of " + std::to_string(cipher.size()) +
                          " bytes is no whole, non-empty number of 8-byte blocks");
    }
    std::vector<uint8_t> plain(cipher.size());
    des_decrypt(&mContext, cipher.size(), plain.data(), cipher.data());
    if (padding == DesPadding::Pkcs7) {
        const size_t padLength = plain.back();
        // The range check comes before the loop and bounds it: at most 8 bytes are read back, and
        // `plain` holds at least 8 here.
        bool valid = padLength >= 1 && padLength <= kBlockSize;
        // Each pad byte must repeat the length: an ending of 3 3 3 passes, 2 3 3 does not.
        for (size_t i = 0; valid && i < padLength; ++i) valid = plain[plain.size() - 1 - i] == padLength;
        if (!valid) throw CryptoError("Des: the padding is damaged (wrong key or corrupted data)");
// GCC 12 at -O1 sees the grow path of this shrinking resize and warns of a memset
// beyond any object (a known false positive of its -Wstringop-overflow).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        plain.resize(plain.size() - padLength);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    }
    return plain;
}

}  // namespace crypto
