/*
 * Counts a key once and records the current level, which LevelGenerator compares when it decides
 * whether to place another key.
 */
#include "gameplay/KeyItem.h"

#include "core/GameManager.h"
#include "economy/KeyUICtrl.h"
#include "economy/PropCtrl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void KeyItem::OnGetKey() {
    // Several triggers may report the same key; isGet lets the first one count.
    if (isGet) return;
    gameObject().engine().Destroy(gameObject());
    GameManager* game = GameManager::instance.get();
    if (game && game->keyUICtrl) game->keyUICtrl->PlayEffect();
    PropCtrl::AddKeyItemAmount();
    PropCtrl::UpdateKeyMaxLevel(game ? game->Level() : 0);
    isGet = true;
}
