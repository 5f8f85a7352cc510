#pragma once
// Routes one finger's presses between the full-screen overlays and the game: a shown
// overlay is offered the press first, topmost first; the overlay or the game that took
// the press gets the rest of it. The mouse in a window and a script's finger both press
// through one of these, so both reach what the screen shows.
#include <functional>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/PointerInput.h"

namespace render {

class Overlay;

class PointerRouter {
public:
    // `overlays` (in drawing order, bottom first) may be null: then every press goes
    // to the game. The list is read at each event, so overlays may come and go.
    PointerRouter(engine::PointerInput& input, int pointerId, const std::vector<Overlay*>* overlays);

    // Told of every press, move and release this router takes, once routed (a
    // recording of the run's input listens here).
    std::function<void(const PointerRouter&, engine::PointerInput::Phase, engine::Vector2)> onEvent;

    void Down(engine::Vector2 position);
    void Move(engine::Vector2 position);
    void Up(engine::Vector2 position);
    // Lifts a held press where the pointer last was.
    void Release();

    bool isDown() const { return down_; }
    // The overlay that took the press being held, or null.
    const Overlay* pressedOverlay() const { return down_ && owner_ == Owner::Overlay ? overlay_ : nullptr; }
    engine::Vector2 lastPosition() const { return last_; }

private:
    enum class Owner { Game, Overlay };
    void Send(engine::PointerInput::Phase phase, engine::Vector2 position);

    engine::PointerInput& input_;
    int pointerId_;
    const std::vector<Overlay*>* overlays_;
    bool down_ = false;
    Owner owner_ = Owner::Game;
    Overlay* overlay_ = nullptr;
    engine::Vector2 last_;
};

}  // namespace render
