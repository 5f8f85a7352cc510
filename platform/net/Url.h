#pragma once
// Small URL text helpers of the engine's network clients.
#include <string>
#include <string_view>

namespace engine {

class Url {
public:
    // Percent-encodes every byte but the unreserved ones (letters, digits, "-._~"), for
    // a query key or value.
    static std::string Escape(std::string_view text);
    // The URL without its query and fragment, for log lines: queries may carry tokens.
    static std::string WithoutQuery(std::string_view url);
};

}  // namespace engine
