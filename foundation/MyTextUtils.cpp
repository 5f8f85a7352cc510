/*
 * Joins key-value pairs into one text and converts text to and from Base64 with the fixed suffix.
 * Encoding and decoding must be given the same TextEncoding for the text to survive the round
 * trip.
 */
#include "foundation/MyTextUtils.h"

#include "platform/crypto/Base64.h"

namespace foundation {

namespace {
void AppendItem(std::string& text, bool quotation, const std::string& item) {
    if (quotation) text += '"';
    text += item;
    if (quotation) text += '"';
}
}  // namespace

std::string MyTextUtils::Combine(bool quotation, std::string_view separator, std::string_view connector,
                                 std::span<const std::string> p) {
    std::string text;
    // Testing i + 1 avoids size() - 1, which would wrap for an empty list. Three items a, b, c
    // with "=" give a=b, and c is dropped.
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        if (i > 0) text += connector;
        AppendItem(text, quotation, p[i]);
        text += separator;
        AppendItem(text, quotation, p[i + 1]);
    }
    return text;
}

std::string MyTextUtils::Combine(bool quotation, std::string_view separator, std::string_view connector,
                                 std::initializer_list<std::string> p) {
    return Combine(quotation, separator, connector, std::span<const std::string>(p.begin(), p.size()));
}

std::string MyTextUtils::EncodeBase64(std::string_view s, TextEncoding encode) {
    return crypto::Base64::Encode(TextEncoder::GetBytes(s, encode)) + std::string(Base64Suffix);
}

std::string MyTextUtils::DecodeBase64(std::string_view s, TextEncoding encode) {
    // One suffix at most is removed, so padding in front of it still reaches the decoder.
    if (s.ends_with(Base64Suffix)) s.remove_suffix(Base64Suffix.size());
    return TextEncoder::GetString(crypto::Base64::Decode(s), encode);
}

}  // namespace foundation
