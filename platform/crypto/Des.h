#pragma once
// Single DES with an 8-byte key, in ECB mode. It is weak (a 56-bit key; ECB shows repeated
// blocks) and is here only because the servers that read these payloads expect exactly
// this cipher; new formats should not use it.
#include <nettle/des.h>

#include <cstdint>
#include <span>
#include <vector>

namespace crypto {

enum class DesPadding {
    Pkcs7,  // 1 to 8 bytes, each holding the pad length; always at least one byte
    None,   // the data must be a whole number of blocks
};

class Des {
public:
    static constexpr size_t kKeySize = DES_KEY_SIZE;
    static constexpr size_t kBlockSize = DES_BLOCK_SIZE;

    // Throws CryptoError for a key that is not 8 bytes or is a weak or semi-weak key (the
    // peers' DES implementations refuse those too). Parity bits are ignored, so any other
    // 8 bytes (such as 8 ASCII characters) make a key.
    explicit Des(std::span<const uint8_t> key);

    std::vector<uint8_t> EncryptEcb(std::span<const uint8_t> plain, DesPadding padding) const;
    // Throws CryptoError when the length is no whole number of blocks or the padding is damaged.
    std::vector<uint8_t> DecryptEcb(std::span<const uint8_t> cipher, DesPadding padding) const;

private:
    des_ctx mContext;
};

}  // namespace crypto
