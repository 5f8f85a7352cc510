/*
 * Converts bytes to hexadecimal text and back with nettle's base16 coder, throwing CryptoError
 * when the text cannot be decoded.
 */
#include "platform/crypto/Hex.h"

#include <nettle/base16.h>

#include "platform/crypto/CryptoError.h"

namespace crypto {

std::string Hex::Encode(std::span<const uint8_t> bytes) {
    std::string text(BASE16_ENCODE_LENGTH(bytes.size()), '\0');
    base16_encode_update(text.data(), bytes.size(), bytes.data());
    return text;
}

std::vector<uint8_t> Hex::Decode(std::string_view text) {
    base16_decode_ctx context;
    base16_decode_init(&context);
    // The size is an upper bound. nettle passes over white space, so fewer bytes may be written
    // and the vector is trimmed at the end.
    std::vector<uint8_t> bytes(BASE16_DECODE_LENGTH(text.size()));
    size_t written = bytes.size();
    if (!base16_decode_update(&context, &written, bytes.data(), text.size(), text.data())) {
        throw CryptoError("Hex: not a hexadecimal digit in \"" + std::string(text) + "\"");
    }
    // A digit still waiting for its partner shows only here: "abc" gets through the update with
    // one byte written and "c" left over.
    if (!base16_decode_final(&context)) {
        throw CryptoError("Hex: odd number of digits in \"" + std::string(text) + "\"");
    }
    bytes.resize(written);
    return bytes;
}

}  // namespace crypto
