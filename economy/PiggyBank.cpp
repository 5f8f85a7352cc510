#include "economy/PiggyBank.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the piggy bank panel is not built yet: it shows no tasks and no stars";
}  // namespace

void PiggyBank::UpdateUI() {
    foundation::Placeholder::WarnFirstUse("PiggyBank", kPlaceholderNote);
}
