/*
 * Reads a JSON integer in the signed or unsigned type it is stored in before converting it;
 * `problem` is written only when nullopt is returned.
 */
#include "platform/engine/JsonNumber.h"

#include <fmt/format.h>
#include <cmath>

namespace engine {

std::optional<int64_t> JsonNumber::Integer(const nlohmann::json& value, int64_t min, int64_t max,
                                           std::string& problem) {
    const std::string range = fmt::format("must be between {} and {}", min, max);
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        // A negative max is tested first, since the cast would turn -1 into 18446744073709551615
        // and let every number pass.
        if (max < 0 || number > static_cast<uint64_t>(max)) {
            problem = range;
            return std::nullopt;
        }
        return static_cast<int64_t>(number);
    }
    // Unsigned values have returned above; a string, a null or a float, even 3.0, is refused here.
    if (!value.is_number_integer()) {
        problem = "must be an integer";
        return std::nullopt;
    }
    const int64_t number = value.get<int64_t>();
    if (number < min || number > max) {
        problem = range;
        return std::nullopt;
    }
    return number;
}

std::optional<double> JsonNumber::Real(const nlohmann::json& value, double min, double max, std::string& problem) {
    if (!value.is_number()) {
        problem = "must be a number";
        return std::nullopt;
    }
    const double number = value.get<double>();
    // A NaN compares false with both bounds, so without isfinite it would pass.
    if (!std::isfinite(number) || number < min || number > max) {
        problem = fmt::format("must be between {} and {}", min, max);
        return std::nullopt;
    }
    return number;
}

}  // namespace engine
