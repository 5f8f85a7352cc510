#include "economy/TiliCtrl.h"

void TiliCtrl::UseTili() {}
