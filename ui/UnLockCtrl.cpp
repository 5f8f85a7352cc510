#include "ui/UnLockCtrl.h"

#include "core/GameManager.h"
#include "foundation/Placeholder.h"
#include "platform/engine/GameObject.h"

namespace {
constexpr const char* kPlaceholderNote = "the unlock panel is not built yet: unlocking a power-up or a skin shows nothing (closing works)";
}  // namespace

void UnLockCtrl::UnlockItem(int /*itemID*/) {
    foundation::Placeholder::WarnFirstUse("UnLockCtrl", kPlaceholderNote);
}

void UnLockCtrl::UnlockSkin(int /*skinID*/) {
    foundation::Placeholder::WarnFirstUse("UnLockCtrl", kPlaceholderNote);
}

void UnLockCtrl::OnCloseView() {
    gameObject().SetActive(false);
    if (GameManager::instance) GameManager::instance->RecoverGame();
}
