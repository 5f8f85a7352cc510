#include "economy/PiggyBank.h"

#include "platform/engine/Console.h"

namespace {
void WarnPlaceholder() {
    static bool warned = false;
    if (warned) return;
    warned = true;
    engine::Console::Warning("PiggyBank is a placeholder: no daily tasks, no payout");
}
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
