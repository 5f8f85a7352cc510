#pragma once
// HMAC-SHA256 message authentication codes, as the host services sign requests.
// A keyed object takes data with Update; Finish gives the code and starts the next
// message under the same key.
#include <nettle/hmac.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace crypto {

class HmacSha256 {
public:
    static constexpr size_t kDigestSize = SHA256_DIGEST_SIZE;
    using Digest = std::array<uint8_t, kDigestSize>;

    explicit HmacSha256(std::span<const uint8_t> key);
    explicit HmacSha256(std::string_view key);
    void Update(std::span<const uint8_t> bytes);
    void Update(std::string_view text);
    Digest Finish();

    static Digest Mac(std::span<const uint8_t> key, std::span<const uint8_t> message);
    static Digest Mac(std::string_view key, std::string_view message);

private:
    hmac_sha256_ctx mContext;
};

}  // namespace crypto
