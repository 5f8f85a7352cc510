#pragma once
// The finish and tunnel colours of one closing-piece theme.
#include "platform/engine/MathTypes.h"

class DoubleColor {
public:
    engine::Color finishColor = engine::Color::White();
    engine::Color tunnelColor = engine::Color::White();
};
