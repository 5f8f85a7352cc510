#include "ui/SkinItem.h"

#include "foundation/Placeholder.h"

namespace {
constexpr const char* kPlaceholderNote = "skins are not built yet: no skin is locked and unlocking one does nothing";
}  // namespace

int SkinItem::GetUnlockSkinID() {
    foundation::Placeholder::WarnFirstUse("SkinItem", kPlaceholderNote);
    return -1;
}

void SkinItem::UnlockSkin(int /*id*/) {
    foundation::Placeholder::WarnFirstUse("SkinItem", kPlaceholderNote);
}
