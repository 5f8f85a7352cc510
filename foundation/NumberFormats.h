#pragma once
// The game's number formats in one place. Fixed, whatever the device's locale: "."
// is the decimal mark and "," the thousands separator.
#include <cstdint>
#include <string>

namespace foundation {

class NumberFormats {
public:
    // "N0": thousands separators, no decimals (rounded half away from zero).
    static std::string N0(double value);
    // "#0.00" and "#0.0": at least one integer digit, exactly two or one decimals, the
    // value rounded half away from zero (10.125 shows as "10.13", -0.125 as "-0.13").
    static std::string Fixed2(double value);
    static std::string Fixed1(double value);
    // "{0:D2}": at least two digits, zero-padded.
    static std::string D2(int64_t value);
    // The default text of a float: the shortest text that reads back as the same float.
    static std::string Shortest(float value);
};

}  // namespace foundation
