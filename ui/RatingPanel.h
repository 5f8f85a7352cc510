#pragma once
// The rating panel offered after a good day of play.
// Placeholder: the rating panel is not built yet (one warning at first use).
#include "platform/engine/Component.h"

class RatingPanel : public engine::Component {
public:
    // Whether the rating panel may be offered.
    static bool IsShouldShowPanel(int idx);
};
