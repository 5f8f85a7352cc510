#include "economy/PiggyBank.h"

#include "foundation/Placeholder.h"

namespace {
void WarnPlaceholder() { foundation::Placeholder::WarnFirstUse("PiggyBank", "no daily tasks, no payout"); }
}  // namespace

int PiggyBank::GetTaskStarID() {
    WarnPlaceholder();
    return 0;
}

bool PiggyBank::IsHasReward() {
    WarnPlaceholder();
    return false;
}

void PiggyBank::UpdateUI() { WarnPlaceholder(); }
