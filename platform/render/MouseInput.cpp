#include "platform/render/MouseInput.h"

#include <algorithm>

#include "platform/engine/PointerInput.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"

namespace render {

using engine::PointerInput;
using Phase = engine::PointerInput::Phase;

MouseInput::MouseInput(PointerInput& input, const Renderer* overlays) : input_(input), overlays_(overlays) {}

bool MouseInput::Handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    auto at = [&](int x, int y) {
        return PointerInput::WindowToReference({static_cast<float>(x), static_cast<float>(y)}, windowWidth,
                                               windowHeight);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            if (down_) Release();
            down_ = true;
            last_ = at(event.button.x, event.button.y);
            owner_ = Owner::Game;
            overlay_ = nullptr;
            if (overlays_) {
                const auto& overlays = overlays_->overlays();
                for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
                    if ((*it)->isShown() && (*it)->TakePointer(Phase::Down, last_)) {
                        owner_ = Owner::Overlay;
                        overlay_ = *it;
                        break;
                    }
                }
            }
            if (owner_ == Owner::Game) input_.PointerDown(kPointerId, last_);
            return true;
        case SDL_MOUSEMOTION:
            if (!down_) return true;
            last_ = at(event.motion.x, event.motion.y);
            Send(Phase::Move, last_);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            if (!down_) return true;
            last_ = at(event.button.x, event.button.y);
            Send(Phase::Up, last_);
            down_ = false;
            return true;
        default:
            return false;
    }
}

void MouseInput::Release() {
    if (!down_) return;
    Send(Phase::Up, last_);
    down_ = false;
}

void MouseInput::Send(Phase phase, engine::Vector2 position) {
    if (owner_ == Owner::Overlay) {
        // An overlay that went away with the press held gets nothing more.
        if (overlay_ && overlays_) {
            const auto& overlays = overlays_->overlays();
            if (std::find(overlays.begin(), overlays.end(), overlay_) != overlays.end()) overlay_->TakePointer(phase, position);
        }
        return;
    }
    input_.Enqueue({phase, kPointerId, position});
}

}  // namespace render
