/*
 * Turns numbers into display text through fmt, whose plain format specs ignore the locale. N0,
 * Fixed1 and Fixed2 show infinities and NaN as zero and never print a negative zero.
 */
#include "foundation/NumberFormats.h"

#include <cmath>

#include <fmt/format.h>

namespace foundation {

namespace {

// Fixed decimals with the sign dropped when the rounded text is zero ("-0.00" reads wrong).
std::string FixedDecimals(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // -0.004 at two decimals prints as "-0.00" and becomes "0.00", while "-0.04" keeps its sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

std::string NumberFormats::N0(double value) {
    if (!std::isfinite(value)) value = 0;
    // Rounded first because the format alone would turn 2.5 into 2 rather than 3.
    const double rounded = std::round(value);
    const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes wherever the digits left are a multiple of three: 1234567 gets them before
        // 2 and 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return rounded < 0 ? "-" + grouped : grouped;
}

std::string NumberFormats::Fixed2(double value) { return FixedDecimals(value, 2); }

std::string NumberFormats::Fixed1(double value) { return FixedDecimals(value, 1); }

std::string NumberFormats::D2(int64_t value) { return fmt::format("{:02d}", value); }

std::string NumberFormats::Shortest(float value) { return fmt::format("{}", value); }

}  // namespace foundation
