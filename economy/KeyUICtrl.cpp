#include "economy/KeyUICtrl.h"

void KeyUICtrl::UpdateUI() {}

void KeyUICtrl::PlayEffect() {}
