#include "foundation/NumberFormats.h"

#include <cmath>

#include <fmt/format.h>

namespace foundation {

namespace {

// Enough decimals to hold a double's exact value wherever a cent can still be rounded
// (every double from 1e-40 up), so the first dropped digit is exact.
constexpr int kExactDecimals = 100;

// Fixed decimals rounded half away from zero, from the value's exact decimal digits
// (printf rounds a tie to even: 10.125 would show as "10.12"), with the sign dropped
// when the rounded text is zero ("-0.00" reads wrong).
std::string FixedDecimals(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    const std::string exact = fmt::format("{:.{}f}", std::fabs(value), kExactDecimals);
    const size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<size_t>(decimals));
    if (exact[point + 1 + static_cast<size_t>(decimals)] >= '5') {
        size_t at = digits.size();
        while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
        if (at == 0) {
            digits = '1' + digits;
        } else {
            ++digits[at - 1];
        }
    }
    const size_t whole = digits.size() - static_cast<size_t>(decimals);
    const std::string text = decimals > 0 ? digits.substr(0, whole) + "." + digits.substr(whole) : digits;
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return std::signbit(value) && !zero ? "-" + text : text;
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
