// Base64 text arrives from servers and files: decoding any bytes must either fail cleanly
// or give bytes that encode back to an equivalent text, and reading them as UTF-8 text
// must always give valid UTF-8.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/TextEncoder.h"
#include "platform/crypto/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto alphabet : {crypto::Base64Alphabet::Standard, crypto::Base64Alphabet::UrlSafe}) {
        const auto decoded = crypto::Base64::TryDecode(text, alphabet);
        if (!decoded) continue;
        const auto again = crypto::Base64::Decode(crypto::Base64::Encode(*decoded, alphabet), alphabet);
        if (again != *decoded) std::abort();
        const auto utf8 = foundation::TextEncoder::GetString(*decoded, foundation::TextEncoding::UTF8);
        const auto bytes = foundation::TextEncoder::GetBytes(utf8, foundation::TextEncoding::UTF8);
        if (foundation::TextEncoder::GetString(bytes, foundation::TextEncoding::UTF8) != utf8) std::abort();
    }
    return 0;
}
