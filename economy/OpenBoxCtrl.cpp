#include "economy/OpenBoxCtrl.h"

void OpenBoxCtrl::CreateReward() {}
