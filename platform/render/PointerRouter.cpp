/*
 * Decides at the press who owns a pointer, an overlay or the game, and sends the later moves and
 * the release to that owner. Moves and releases without a held press are dropped, and the listener
 * is told after the routing.
 */
#include "platform/render/PointerRouter.h"

#include <algorithm>

#include "platform/render/Overlay.h"

namespace render {

using Phase = engine::PointerInput::Phase;

PointerRouter::PointerRouter(engine::PointerInput& input, int pointerId, const std::vector<Overlay*>* overlays)
    : input_(input), pointerId_(pointerId), overlays_(overlays) {}

void PointerRouter::Down(engine::Vector2 position) {
    // A second press without a release first lifts the old one at its last position, so its owner
    // still gets an Up.
    if (down_) Release();
    down_ = true;
    last_ = position;
    owner_ = Owner::Game;
    overlay_ = nullptr;
    if (overlays_) {
        // The list is in drawing order, so walking it backwards offers the press to the topmost
        // overlay first.
        for (auto it = overlays_->rbegin(); it != overlays_->rend(); ++it) {
            if ((*it)->isShown() && (*it)->TakePointer(Phase::Down, position)) {
                owner_ = Owner::Overlay;
                overlay_ = *it;
                break;
            }
        }
    }
    if (owner_ == Owner::Game) input_.Enqueue({Phase::Down, pointerId_, position});
    if (onEvent) onEvent(*this, Phase::Down, position);
}

void PointerRouter::Move(engine::Vector2 position) {
    if (!down_) return;
    last_ = position;
    Send(Phase::Move, position);
    if (onEvent) onEvent(*this, Phase::Move, position);
}

void PointerRouter::Up(engine::Vector2 position) {
    if (!down_) return;
    last_ = position;
    Send(Phase::Up, position);
    // Cleared before the listener runs, which therefore sees the pointer as lifted.
    down_ = false;
    if (onEvent) onEvent(*this, Phase::Up, position);
}

void PointerRouter::Release() {
    if (down_) Up(last_);
}

void PointerRouter::Send(Phase phase, engine::Vector2 position) {
    if (owner_ == Owner::Overlay) {
        // An overlay that went away with the press held gets nothing more.
        if (overlay_ && overlays_ && std::find(overlays_->begin(), overlays_->end(), overlay_) != overlays_->end()) {
            overlay_->TakePointer(phase, position);
        }
        return;
    }
    input_.Enqueue({phase, pointerId_, position});
}

}  // namespace render
