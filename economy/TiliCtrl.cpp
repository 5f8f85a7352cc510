#include "economy/TiliCtrl.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "stamina is not built yet: starting a level spends none";
}  // namespace

void TiliCtrl::UseTili() {
    foundation::Placeholder::WarnFirstUse("TiliCtrl", kPlaceholderNote);
}
