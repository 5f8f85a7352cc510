#include "luckydraw/LuckyDrawCtrl.h"

void LuckyDrawCtrl::Init(bool bRefresh) {
    ++s_InitCount;
    s_LastRefresh = bRefresh;
}
