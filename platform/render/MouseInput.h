#pragma once
// The mouse as a finger: the left button going down, moving while held and coming up
// become pointer down, move and up of one pointer, at the reference-screen point under
// the cursor. A shown overlay is offered the press first, topmost first; the overlay or
// game that took the press gets the rest of that press (see PointerRouter).
#include <SDL2/SDL_events.h>

#include "platform/engine/MathTypes.h"
#include "platform/engine/PointerInput.h"
#include "platform/render/PointerRouter.h"

namespace render {

class Renderer;

class MouseInput {
public:
    static constexpr int kPointerId = 0;

    // The overlays are those of the renderer, when one is given.
    explicit MouseInput(engine::PointerInput& input, const Renderer* overlays = nullptr);

    // Takes a mouse event of a window of this size (in window points); false for any
    // other event.
    bool Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Lifts a held button where the pointer last was (the window lost the mouse, the
    // game pauses), so no press is left hanging.
    void Release() { router_.Release(); }
    bool isDown() const { return router_.isDown(); }
    PointerRouter& router() { return router_; }

private:
    PointerRouter router_;
};

}  // namespace render
