/*
 * Builds a copy's name in one left-to-right pass over the format, in which doubled braces become
 * single ones and a number item is replaced by the id. A malformed format throws, which lets the
 * pool's constructor test its format with a trial call.
 */
#include "foundation/ComponentPool.h"

#include <fmt/format.h>

std::string ComponentPoolBase::FormatName(std::string_view format, int id) {
    const auto bad = [&format](const char* why) {
        return std::invalid_argument("ComponentPool: bad name format \"" + std::string(format) + "\": " + why);
    };
    std::string name;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                name += '}';
                ++i;
                continue;
            }
            throw bad("a lone '}'");
        }
        if (c != '{') {
            name += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            name += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw bad("an unclosed '{'");
        const std::string_view item = format.substr(i + 1, close - i - 1);
        // Jumps to the closing brace; the loop's own step then passes it.
        i = close;
        if (item == "0") {
            name += std::to_string(id);
            continue;
        }
        if (item.size() < 3 || (item.substr(0, 3) != "0:D" && item.substr(0, 3) != "0:d")) {
            throw bad("the copy number is written as {0}, {0:D} or {0:Dn}");
        }
        const std::string_view digits = item.substr(3);
        int width = 0;
        for (char d : digits) {
            // Checking the width before it grows keeps it at 999 or less; the test after the loop
            // catches 100 to 999.
            if (d < '0' || d > '9' || width > 99) throw bad("the digit count is a number up to 99");
            width = width * 10 + (d - '0');
        }
        if (width > 99) throw bad("the digit count is a number up to 99");
        // With width 2, 7 gives "07" and 123 stays whole.
        fmt::format_to(std::back_inserter(name), "{:0{}}", id, width);
    }
    return name;
}
