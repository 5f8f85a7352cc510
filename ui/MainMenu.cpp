#include "ui/MainMenu.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the menu's layouts are not built yet: hiding the cross-promotion widget and re-laying the menu do nothing";
}  // namespace

void MainMenu::HideRecommand() {
    foundation::Placeholder::WarnFirstUse("MainMenu", kPlaceholderNote);
}

void MainMenu::UpdateUser() {
    foundation::Placeholder::WarnFirstUse("MainMenu", kPlaceholderNote);
}
