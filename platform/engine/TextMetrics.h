#pragma once
// Layout sizes of a Text without drawing it: the width its text would take on one line
// at its font size, from the average advance of the game's sans-serif font. Used to
// place icons beside text that changes.
#include <string_view>

namespace engine {

class Text;

class TextMetrics {
public:
    // Average advance of a glyph, as a fraction of the font size.
    static constexpr float kAverageAdvance = 0.55f;

    static float PreferredWidth(const Text& text);
    // Counts UTF-8 code points, so a currency sign counts once.
    static float PreferredWidth(std::string_view utf8, int fontSize);
};

}  // namespace engine
