#include "economy/TiliPanel.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the stamina panel is not built yet: its countdown never runs";
}  // namespace

void TiliPanel::RefreshTili() {
    foundation::Placeholder::WarnFirstUse("TiliPanel", kPlaceholderNote);
}
