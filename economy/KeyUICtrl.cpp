#include "economy/KeyUICtrl.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the key display is not built yet: it shows no keys and plays no effect";
}  // namespace

void KeyUICtrl::UpdateUI() {
    foundation::Placeholder::WarnFirstUse("KeyUICtrl", kPlaceholderNote);
}

void KeyUICtrl::PlayEffect() {
    foundation::Placeholder::WarnFirstUse("KeyUICtrl", kPlaceholderNote);
}
