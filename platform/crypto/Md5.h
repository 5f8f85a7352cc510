#pragma once
// MD5 digests. Kept for the names and checks that stored files and peers already use
// (download cache names, bundle checksums); it is no protection against a forger.
// Feed data with Update, take the digest with Finish (which starts the next digest).
#include <nettle/md5.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace crypto {

class Md5 {
public:
    static constexpr size_t kDigestSize = MD5_DIGEST_SIZE;
    using Digest = std::array<uint8_t, kDigestSize>;

    Md5();
    void Update(std::span<const uint8_t> bytes);
    void Update(std::string_view text);
    Digest Finish();

    static Digest Hash(std::span<const uint8_t> bytes);
    static Digest Hash(std::string_view text);
    // 32 lower-case hexadecimal digits.
    static std::string HexHash(std::span<const uint8_t> bytes);
    static std::string HexHash(std::string_view text);

private:
    md5_ctx mContext;
};

}  // namespace crypto
