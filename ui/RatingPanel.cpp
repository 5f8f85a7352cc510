#include "ui/RatingPanel.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the rating panel is not built yet: it is never offered";
}  // namespace

bool RatingPanel::IsShouldShowPanel(int /*idx*/) {
    foundation::Placeholder::WarnFirstUse("RatingPanel", kPlaceholderNote);
    return false;
}
