/*
 * Builds URL text: one function percent-encodes through libcurl, the other cuts a URL short.
 */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <climits>
#include <stdexcept>

#include "platform/net/CurlSetup.h"

namespace engine {

std::string Url::Escape(std::string_view text) {
    // libcurl takes a length of 0 as a request to measure the text itself, which an empty view
    // can't support.
    if (text.empty()) return {};
    if (text.size() > static_cast<size_t>(INT_MAX)) throw std::length_error("text too long to escape");
    CurlSetup::EnsureGlobalInit();
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) throw std::bad_alloc();
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

std::string Url::WithoutQuery(std::string_view url) {
    // Whichever mark comes first ends the result: "page#a?b" gives "page".
    const size_t cut = url.find_first_of("?#");
    return std::string(cut == std::string_view::npos ? url : url.substr(0, cut));
}

}  // namespace engine
