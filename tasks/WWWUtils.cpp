/*
 * Reads the numeric status code out of a loader's status line, with -1 standing for no usable
 * code.
 */
#include "tasks/WWWUtils.h"

#include <charconv>
#include <vector>

#include "foundation/Log.h"

namespace tasks {

namespace {
// The status text used when the answer has no status line.
constexpr const char* kNoStatus = "Code -1 .";

// Neighbouring blanks produce empty parts, and an empty text gives one empty part, so the result
// is never empty.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t blank = text.find(' ', start);
        parts.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) return parts;
        start = blank + 1;
    }
}
}  // namespace

int WWWUtils::GetResponseCode(const engine::LegacyWebLoader& loader) {
    return GetResponseCode(loader.responseHeaders(), loader.url());
}

int WWWUtils::GetResponseCode(const engine::WebTransfer::Headers& headers, const std::string& url) {
    int code = -1;
    if (headers.empty()) return code;
    auto found = headers.find(engine::LegacyWebLoader::kStatusHeader);
    // The fallback splits into "Code", "-1" and ".", which parses as -1 without logging an invalid
    // status.
    const std::string status = found == headers.end() ? kNoStatus : found->second;
    const std::vector<std::string> parts = SplitAtBlanks(status);
    bool parsed = false;
    if (parts.size() >= 3) {
        const std::string& number = parts[1];
        const auto result = std::from_chars(number.data(), number.data() + number.size(), code);
        // The whole part must be a number: for "404x" parsing stops at the x and the status is
        // rejected.
        parsed = result.ec == std::errc() && result.ptr == number.data() + number.size();
    }
    if (!parsed) {
        Log::printc(url + "\nresponse status invalid -> " + status);
        // The literal is needed because code may already hold the digits read before the parse was
        // rejected.
        return -1;
    }
    return code;
}

}  // namespace tasks
