#pragma once
// Puts a JSON number from a configuration into a C++ number type, checked against the
// range the reader allows, or says why it does not fit. The JSON reader keeps integers
// as signed or unsigned 64 bits; reading one as another type without this check wraps
// (18446744073709551611 read as int64 is -5).
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

class JsonNumber {
public:
    // An integer in [min, max]; else nullopt and `problem`: "must be an integer" or
    // "must be between MIN and MAX".
    static std::optional<int64_t> Integer(const nlohmann::json& value, int64_t min, int64_t max, std::string& problem);
    // A finite number in [min, max]; else nullopt and `problem`.
    static std::optional<double> Real(const nlohmann::json& value, double min, double max, std::string& problem);

    // The whole range of an integer type.
    template <class Int>
    static std::optional<Int> IntegerOf(const nlohmann::json& value, std::string& problem) {
        static_assert(std::numeric_limits<Int>::is_integer && sizeof(Int) <= sizeof(int64_t));
        const auto wide = Integer(value, static_cast<int64_t>(std::numeric_limits<Int>::min()),
                                  static_cast<int64_t>(std::numeric_limits<Int>::max()), problem);
        return wide ? std::optional<Int>(static_cast<Int>(*wide)) : std::nullopt;
    }
};

}  // namespace engine
