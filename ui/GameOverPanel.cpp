#include "ui/GameOverPanel.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the revive and restart controls are not built yet: the panel draws nothing and the revive offer does nothing";
}  // namespace

void GameOverPanel::UpdateUI() {
    foundation::Placeholder::WarnFirstUse("GameOverPanel", kPlaceholderNote);
}
