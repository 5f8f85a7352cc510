#include "luckydraw/LuckyDrawCtrl.h"

void LuckyDrawCtrl::Init(bool bRefresh) {
    ++s_InitCount;
    s_LastRefresh = bRefresh;
}

int LuckyDrawCtrl::GetRandomGameType() { return -1; }
