#include "economy/TiliPanel.h"

void TiliPanel::RefreshTili() {}
