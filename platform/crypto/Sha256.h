#pragma once
// SHA-256 digests, for fingerprints that must not collide by accident or design (the
// state of a replayed run, a set of tables). Feed data with Update, take the digest
// with Finish (which starts the next digest).
#include <nettle/sha2.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace crypto {

class Sha256 {
public:
    static constexpr size_t kDigestSize = SHA256_DIGEST_SIZE;
    using Digest = std::array<uint8_t, kDigestSize>;

    Sha256();
    void Update(std::span<const uint8_t> bytes);
    void Update(std::string_view text);
    Digest Finish();
    // 64 lower-case hexadecimal digits.
    std::string FinishHex();

    static std::string HexHash(std::string_view text);

private:
    sha256_ctx context_;
};

}  // namespace crypto
