/*
 * Turns pointer events into steering. Each event overload stores the position in pointer_ before
 * calling its namesake without arguments, which reads it through GetCorrectedMousePos. Dragging
 * also starts or resumes the game through the level flow.
 */
#include "gameplay/PlayerControl.h"

#include "gameplay/LevelFlow.h"
#include "gameplay/Player.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"

engine::Vector3 PlayerControl::GetCorrectedMousePos() const {
    // Moves the origin to the centre of the reference canvas; the shift cancels out in drag
    // deltas.
    return {pointer_.x - engine::Canvas::kReferenceWidth / 2, pointer_.y - engine::Canvas::kReferenceHeight / 2, 0};
}

void PlayerControl::OnPointDown() {
    lastPostion = GetCorrectedMousePos();
    bMouseDown = true;
}

void PlayerControl::OnPointUp() { bMouseDown = false; }

void PlayerControl::OnPointLeft() { bMouseDown = false; }

// Resets the reference point, so the first OnDrag measures from where the drag began.
void PlayerControl::OnBeginDrag() { lastPostion = GetCorrectedMousePos(); }

void PlayerControl::OnDrag() {
    LevelFlow* game = LevelFlow::current.get();
    // The drag that starts or resumes the game goes on to steer in the same call; only an open
    // treasure grid ends it early.
    if (game && !game->IsStartGame()) {
        game->StartGame();
    } else if (game && game->IsReadyGame()) {
        if (game->IsOpenBoxShowing()) return;
        game->RecoverGame();
    }
    const engine::Vector3 position = GetCorrectedMousePos();
    const float delta = position.x - lastPostion.x;
    // Makes each delta cover one event only: x going 100, 130, 150 steers by 30, then 20.
    lastPostion = position;
    if (playerObj) playerObj->MoveX(delta);
}

void PlayerControl::OnPointerDown(const engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    OnPointDown();
}

void PlayerControl::OnPointerUp(const engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    OnPointUp();
}

void PlayerControl::OnPointerExit(const engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    OnPointLeft();
}

void PlayerControl::OnBeginDrag(const engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    OnBeginDrag();
}

void PlayerControl::OnDrag(const engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    OnDrag();
}

void PlayerControl::OnDrop(const engine::PointerEventData& eventData) {
    pointer_ = eventData.position;
    OnDrop();
}
