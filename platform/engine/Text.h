#pragma once
// A line or block of text drawn in its RectTransform.
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Widget.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Widget {
public:
    std::string text;
    int fontSize = 14;
    Color color = Color::Black();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
