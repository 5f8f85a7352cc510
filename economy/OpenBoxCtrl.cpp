#include "economy/OpenBoxCtrl.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the treasure grid is not built yet: opening it makes no reward";
}  // namespace

void OpenBoxCtrl::CreateReward() {
    foundation::Placeholder::WarnFirstUse("OpenBoxCtrl", kPlaceholderNote);
}
