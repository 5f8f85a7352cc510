#include "ui/RatingPanel.h"

bool RatingPanel::IsShouldShowPanel(int /*idx*/) { return false; }
