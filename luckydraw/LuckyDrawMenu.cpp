#include "luckydraw/LuckyDrawMenu.h"

bool LuckyDrawMenu::IsTimeValid() { return false; }
