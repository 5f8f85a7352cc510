/*
 * Turns bytes into Base64 text and back through nettle's incremental coder, run here in one update
 * and one final step. Both decoders share DecodeInto, which reports a fault as text: Decode puts
 * it into an exception, TryDecode reduces it to nullopt.
 */
#include "platform/crypto/Base64.h"

#include <nettle/base64.h>

#include <algorithm>
#include <cctype>

#include "platform/crypto/CryptoError.h"

namespace crypto {

namespace {

constexpr size_t kQuantum = 4;

// Empty when the text decodes; otherwise what is wrong with it.
std::string DecodeInto(std::string_view text, Base64Alphabet alphabet, std::vector<uint8_t>& bytes) {
    // nettle insists on the padding of the last quantum; text without any "=" gets the
    // padding it left out, so unpadded output (as URL-safe encoders write it) decodes.
    std::string padded;
    if (text.find('=') == std::string_view::npos) {
        // White space is left out of the count because nettle skips it too; counting it would give
        // the wrong number of "=".
        const size_t significant = static_cast<size_t>(std::count_if(
            text.begin(), text.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); }));
        const size_t tail = significant % kQuantum;
        // One character carries 6 bits, too few for a byte, so no padding could complete it.
        if (tail == 1) return "a lone character after the last 4-character group";
        if (tail != 0) {
            padded.assign(text);
            padded.append(kQuantum - tail, '=');
            // The view now points into `padded`, which is declared outside this block so that it
            // lives until decoding is done. "YWI" has a tail of 3 and becomes "YWI=".
            text = padded;
        }
    }
    base64_decode_ctx context;
    if (alphabet == Base64Alphabet::UrlSafe) {
        base64url_decode_init(&context);
    } else {
        base64_decode_init(&context);
    }
    // An upper bound, since white space and "=" give no bytes; the resize at the end cuts it to
    // the count written, 2 for "YWI=".
    bytes.resize(BASE64_DECODE_LENGTH(text.size()));
    size_t written = bytes.size();
    if (!base64_decode_update(&context, &written, bytes.data(), text.size(), text.data())) {
        return alphabet == Base64Alphabet::UrlSafe ? "not URL-safe Base64 text" : "not Base64 text";
    }
    // Catches incomplete padding: "YQ=" already holds a "=", so nothing was added above, and bits
    // are left over here.
    if (!base64_decode_final(&context)) return "the text ends inside a 4-character group";
    bytes.resize(written);
    return {};
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes, Base64Alphabet alphabet, Base64Padding padding) {
    base64_encode_ctx context;
    if (alphabet == Base64Alphabet::UrlSafe) {
        base64url_encode_init(&context);
    } else {
        base64_encode_init(&context);
    }
    // Sized for the largest output of both steps, then cut to what they wrote; 4 bytes end as 8
    // characters.
    std::string text(BASE64_ENCODE_LENGTH(bytes.size()) + BASE64_ENCODE_FINAL_LENGTH, '\0');
    size_t written = base64_encode_update(&context, text.data(), bytes.size(), bytes.data());
    written += base64_encode_final(&context, text.data() + written);
    text.resize(written);
    if (padding == Base64Padding::Without) {
        while (!text.empty() && text.back() == '=') text.pop_back();
    }
    return text;
}

std::string Base64::Encode(std::string_view text, Base64Alphabet alphabet, Base64Padding padding) {
    return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), alphabet,
                  padding);
}

std::vector<uint8_t> Base64::Decode(std::string_view text, Base64Alphabet alphabet) {
    std::vector<uint8_t> bytes;
    const std::string fault = DecodeInto(text, alphabet, bytes);
    if (!fault.empty()) {
        constexpr size_t kQuoted = 40;
        // DecodeInto changes only its own view, so the message quotes the caller's text without
        // added padding, and at most 40 characters of it.
        std::string shown(text.substr(0, kQuoted));
        if (text.size() > kQuoted) shown += "...";
        throw CryptoError("Base64: cannot decode \"" + shown + "\": " + fault);
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> Base64::TryDecode(std::string_view text, Base64Alphabet alphabet) {
    std::vector<uint8_t> bytes;
    // Empty text is no fault: it gives an empty vector, not nullopt.
    if (!DecodeInto(text, alphabet, bytes).empty()) return std::nullopt;
    return bytes;
}

}  // namespace crypto
