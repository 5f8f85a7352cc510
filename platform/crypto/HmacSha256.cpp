/*
 * Wraps nettle's HMAC-SHA256 context, which holds both the key and the running message state. The
 * text overloads view their characters as bytes and pass them on to the byte versions.
 */
#include "platform/crypto/HmacSha256.h"

namespace crypto {

namespace {
std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
}  // namespace

HmacSha256::HmacSha256(std::span<const uint8_t> key) { hmac_sha256_set_key(&mContext, key.size(), key.data()); }

HmacSha256::HmacSha256(std::string_view key) : HmacSha256(BytesOf(key)) {}

void HmacSha256::Update(std::span<const uint8_t> bytes) { hmac_sha256_update(&mContext, bytes.size(), bytes.data()); }

void HmacSha256::Update(std::string_view text) { Update(BytesOf(text)); }

HmacSha256::Digest HmacSha256::Finish() {
    Digest digest;
    // Nettle also resets the message state here and keeps the key, so the object can be used again
    // at once.
    hmac_sha256_digest(&mContext, digest.size(), digest.data());
    return digest;
}

HmacSha256::Digest HmacSha256::Mac(std::span<const uint8_t> key, std::span<const uint8_t> message) {
    HmacSha256 mac(key);
    mac.Update(message);
    return mac.Finish();
}

HmacSha256::Digest HmacSha256::Mac(std::string_view key, std::string_view message) {
    return Mac(BytesOf(key), BytesOf(message));
}

}  // namespace crypto
