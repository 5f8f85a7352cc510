/*
 * Estimates a line's width by counting code points, without reading any font.
 */
#include "platform/engine/TextMetrics.h"

#include "platform/engine/Text.h"

namespace engine {

float TextMetrics::PreferredWidth(const Text& text) { return PreferredWidth(text.text, text.fontSize); }

float TextMetrics::PreferredWidth(std::string_view utf8, int fontSize) {
    int glyphs = 0;
    for (unsigned char byte : utf8) {
        if ((byte & 0xC0) != 0x80) ++glyphs;  // continuation bytes belong to the glyph before
    }
    // Three glyphs at size 20 give 3 * 20 * 0.55 = 33.
    return static_cast<float>(glyphs) * static_cast<float>(fontSize) * kAverageAdvance;
}

}  // namespace engine
