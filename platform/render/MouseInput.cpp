/*
 * Translates SDL mouse events into down, move and up calls on the router, which holds the press
 * state. The return value tells the caller whether the event was consumed.
 */
#include "platform/render/MouseInput.h"

#include "platform/render/Renderer.h"

namespace render {

using engine::PointerInput;

MouseInput::MouseInput(PointerInput& input, const Renderer* overlays)
    : router_(input, kPointerId, overlays ? &overlays->overlays() : nullptr) {}

bool MouseInput::Handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    // The size must be that of the window the event came from, in the same units as its
    // coordinates.
    auto at = [&](int x, int y) {
        return PointerInput::WindowToReference({static_cast<float>(x), static_cast<float>(y)}, windowWidth,
                                               windowHeight);
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            router_.Down(at(event.button.x, event.button.y));
            return true;
        // Motion is passed on even with no button held; nothing here filters it.
        case SDL_MOUSEMOTION:
            router_.Move(at(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return false;
            router_.Up(at(event.button.x, event.button.y));
            return true;
        default:
            return false;
    }
}

}  // namespace render
