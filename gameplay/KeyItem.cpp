/*
 * Turns a picked-up item into one stored key; isGet makes repeated calls do nothing, and without a
 * level flow the level passed is 0.
 */
#include "gameplay/KeyItem.h"

#include "economy/PropCtrl.h"
#include "gameplay/LevelFlow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void KeyItem::OnGetKey() {
    if (isGet) return;
    gameObject().engine().Destroy(gameObject());
    LevelFlow* game = LevelFlow::current.get();
    if (game) game->KeyPicked();
    PropCtrl::AddKeyItemAmount();
    PropCtrl::UpdateKeyMaxLevel(game ? game->Level() : 0);
    isGet = true;
}
