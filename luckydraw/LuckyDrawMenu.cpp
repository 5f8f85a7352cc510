#include "luckydraw/LuckyDrawMenu.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "the lucky-draw menu is not built yet: it never opens on its own";
}  // namespace

bool LuckyDrawMenu::IsTimeValid() {
    foundation::Placeholder::WarnFirstUse("LuckyDrawMenu", kPlaceholderNote);
    return false;
}
