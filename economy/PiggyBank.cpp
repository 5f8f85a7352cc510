#include "economy/PiggyBank.h"

void PiggyBank::UpdateUI() {}
