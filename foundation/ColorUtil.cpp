#include "foundation/ColorUtil.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace foundation {

uint32_t ColorUtil::HexToInt(std::string_view hex) {
    if (hex.size() >= 2 && (hex[1] == 'x' || hex[1] == 'X')) {
        hex.remove_prefix(2);
    } else if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // Trailing characters or a number past 32 bits void the whole text.
    if (hex.empty() || error != std::errc() || end != hex.data() + hex.size()) value = 0;
    // Runs after a failed read too, so "#zz" becomes ff000000, opaque black, while "0xCCff8800"
    // keeps its own alpha.
    if (hex.size() <= DigitsWithoutAlpha) value |= OpaqueAlpha;
    return value;
}

Color32 ColorUtil::IntToColor(uint32_t colorInt) {
    return {static_cast<uint8_t>(colorInt >> 16), static_cast<uint8_t>(colorInt >> 8), static_cast<uint8_t>(colorInt),
            static_cast<uint8_t>(colorInt >> 24)};
}

Color32 ColorUtil::HexToColor(std::string_view hex) { return IntToColor(HexToInt(hex)); }

uint32_t ColorUtil::ColorToInt(Color32 color) {
    return static_cast<uint32_t>(color.a) << 24 | static_cast<uint32_t>(color.r) << 16 |
           static_cast<uint32_t>(color.g) << 8 | color.b;
}

std::string ColorUtil::IntToHex(uint32_t colorInt, bool alpha) {
    const std::string text = fmt::format("{:08x}", colorInt);
    // Zero padding to eight digits makes the first two the alpha.
    return alpha ? text : text.substr(2);
}

std::string ColorUtil::ColorToHex(Color32 color, bool alpha) { return IntToHex(ColorToInt(color), alpha); }

bool ColorUtil::IsLightColor(Color color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    // The sum less both extremes: 1.0, 0.9 and 0.3 leave about 0.9, so that colour is light.
    const float middle = color.r + color.g + color.b - max - min;
    return max > LightChannel && middle > LightChannel && min > LightMinimum;
}

}  // namespace foundation
