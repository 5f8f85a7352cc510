#pragma once
// Colour conversions. Packed colours are 32-bit AARRGGBB; hex texts are what designers
// write in tables ("#ff8800", "0xCCff8800").
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/UtilTypes.h"

namespace foundation {

class ColorUtil {
public:
    static constexpr uint32_t OpaqueAlpha = 0xff000000u;
    // Texts of up to this many digits carry no alpha and are made opaque.
    static constexpr size_t DigitsWithoutAlpha = 6;
    static constexpr float LightChannel = 0.85f;
    static constexpr float LightMinimum = 0.25f;

    // Strips a leading "#" or two-character "0x" prefix and reads the rest as hex; 0 when
    // it is no hex number; opaque when the rest has 6 digits or fewer.
    static uint32_t HexToInt(std::string_view hex);
    static Color32 IntToColor(uint32_t colorInt);
    static Color32 HexToColor(std::string_view hex);
    static uint32_t ColorToInt(Color32 color);
    // Eight lower-case digits AARRGGBB, or the six RRGGBB without alpha.
    static std::string IntToHex(uint32_t colorInt, bool alpha = true);
    static std::string ColorToHex(Color32 color, bool alpha = true);
    static bool IsLightColor(Color color);
};

}  // namespace foundation
