#pragma once
// A line or block of text drawn in its RectTransform.
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Widget.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Widget {
public:
    std::string text;
    int fontSize = 14;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A ring around the glyphs and a drop shadow under them (reference pixels), so the
    // text reads on any background; clear colours draw none.
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;
    Color shadowColor = Color::Clear();
    float shadowOffset = 0;
};

}  // namespace engine
