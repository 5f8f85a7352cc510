#pragma once
// Text helpers for request parameters: key-value lists and the Base64 form with a
// trailing "==" that the services exchange.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "foundation/TextEncoder.h"

namespace foundation {

class MyTextUtils {
public:
    // The mark the services expect after the Base64 text, whatever padding it has.
    static constexpr std::string_view Base64Suffix = "==";

    // (p[0], p[1]), (p[2], p[3]), ... as key + separator + value, each of key and value in
    // double quotes when quotation is set; pairs joined by connector. An odd last item is
    // left out.
    static std::string Combine(bool quotation, std::string_view separator, std::string_view connector,
                               std::span<const std::string> p);
    static std::string Combine(bool quotation, std::string_view separator, std::string_view connector,
                               std::initializer_list<std::string> p);
    static std::string EncodeBase64(std::string_view s, TextEncoding encode = TextEncoding::UTF8);
    // Throws crypto::CryptoError when what is left after the suffix is not Base64.
    static std::string DecodeBase64(std::string_view s, TextEncoding encode = TextEncoding::UTF8);
};

}  // namespace foundation
