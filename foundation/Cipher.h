#pragma once
// Digests and encodings as the host services and the download cache expect them. No key
// is held here: every key is an argument. DES-ECB and MD5 are weak; they stay because
// the servers that read these payloads and the cache and bundle files already use them.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class Cipher {
public:
    static constexpr size_t DesKeyLength = 8;

    // DES, ECB mode, PKCS#7 padding. The key is the first 8 characters of keyText and the
    // plaintext the text itself, both as ASCII (other characters become "?"). Throws
    // std::invalid_argument for a key of fewer than 8 characters, crypto::CryptoError
    // for a weak key.
    static std::vector<uint8_t> DesEncrypt(std::string_view key, std::string_view encryptString);
    // HMAC-SHA256 of the UTF-8 value under the UTF-8 key.
    static std::array<uint8_t, 32> HmacSha256(std::string_view keyStr, std::string_view valueStr);
    // Base64 with "-" and "_" for "+" and "/", and without the "=" padding.
    static std::string Base64EncodeUrlSafe(std::span<const uint8_t> bytes);
    static std::string Base64EncodeUrlSafe(std::string_view text);
    // Reads Base64EncodeUrlSafe's output (padded or not; "+" and "/" are read too) as
    // UTF-8 text. Throws crypto::CryptoError for text that is not Base64.
    static std::string Base64DecodeUrlSafe(std::string_view str);
    // 32 lower-case hex digits; empty text for an empty source.
    static std::string EncryptMD5(std::string_view source);
};

}  // namespace foundation
