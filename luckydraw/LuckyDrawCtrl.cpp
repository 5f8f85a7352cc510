#include "luckydraw/LuckyDrawCtrl.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the lucky-draw games are not built yet: no game is ever drawn";
}  // namespace

void LuckyDrawCtrl::Init(bool bRefresh) {
    ++s_InitCount;
    s_LastRefresh = bRefresh;
}

int LuckyDrawCtrl::GetRandomGameType() {
    foundation::Placeholder::WarnFirstUse("LuckyDrawCtrl", kPlaceholderNote);
    return -1;
}
