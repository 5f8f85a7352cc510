#include "ui/UnLockCtrl.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"

void UnLockCtrl::UnlockItem(int /*itemID*/) {}

void UnLockCtrl::UnlockSkin(int /*skinID*/) {}

void UnLockCtrl::OnCloseView() {
    gameObject().SetActive(false);
    if (GameManager::instance) GameManager::instance->RecoverGame();
}
