// The mouse as a finger: SDL mouse events become pointer events on the widgets under
// the cursor, through the engine's pointer input.
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/PointerInput.h"
#include "platform/render/MouseInput.h"
#include "platform/render/Overlay.h"

namespace {

using engine::Rect;

// Notes every pointer event its object gets.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Keeps a pointer to the caller's list without owning it, so the list must outlive the events.
    explicit Recorder(std::vector<std::string>& log) : log_(&log) {}
    void OnPointerDown(const engine::PointerEventData& data) override { Note("Down", data); }
    void OnPointerUp(const engine::PointerEventData& data) override { Note("Up", data); }
    void OnPointerClick(const engine::PointerEventData& data) override { Note("Click", data); }
    void OnBeginDrag(const engine::PointerEventData& data) override { Note("BeginDrag", data); }
    void OnDrag(const engine::PointerEventData& data) override { Note("Drag", data); }
    void OnEndDrag(const engine::PointerEventData& data) override { Note("EndDrag", data); }
    engine::Vector2 lastPosition;

private:
    void Note(const char* what, const engine::PointerEventData& data) {
        log_->push_back(what);
        // Only the latest position is kept, so a test has to read it before sending further
        // events.
        lastPosition = data.position;
    }
    std::vector<std::string>* log_;
};

// SDL_Event is a union whose type says which member is valid, so this fits the button down and up
// types only. Coordinates are window pixels with y running down.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

class MouseInputTest : public rendertest::RenderTest {
protected:
    // The canvas is a reference and must be bound here. The base fixture is already built at this
    // point, so MakeCanvas can be called.
    MouseInputTest() : canvas(MakeCanvas()) {}
    // An invisible image that catches the pointer, with a recorder on it.
    Recorder& TouchArea(Rect onCanvas) {
        auto& image = MakeWidget<engine::Image>("touch area", canvas, onCanvas);
        // Clear makes the image invisible, yet it still takes the pointer.
        image.color = engine::Color::Clear();
        return image.gameObject().AddComponent<Recorder>(log);
    }
    engine::GameObject& canvas;
    engine::PointerInput input{engine};
    std::vector<std::string> log;
};

TEST_F(MouseInputTest, PressDragReleaseBecomeDownDragUpAtReferencePoints) {
    // The lower half of the screen: in a 540 x 960 window, y from 480 down.
    Recorder& area = TouchArea({0, 0, 1080, 960});
    render::MouseInput mouse(input);
    mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 270, 700), 540, 960);
    StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Down"}));
    // The window is half the reference size and its y runs down, while the reference y runs up:
    // 270 * 2 = 540 and (960 - 700) * 2 = 520.
    EXPECT_NEAR(area.lastPosition.x, 540, 1e-3);
    EXPECT_NEAR(area.lastPosition.y, 520, 1e-3);

    mouse.Handle(Motion(350, 700), 540, 960);
    mouse.Handle(Motion(400, 690), 540, 960);
    mouse.Handle(Button(SDL_MOUSEBUTTONUP, 400, 690), 540, 960);
    StepFrames(1);
    // The first motion gives both BeginDrag and Drag, the second just Drag. After a drag the
    // release brings no Click.
    EXPECT_EQ(log, (std::vector<std::string>{"Down", "BeginDrag", "Drag", "Drag", "Up", "EndDrag"}));
    EXPECT_NEAR(area.lastPosition.x, 800, 1e-3);
    EXPECT_FALSE(mouse.isDown());
}

TEST_F(MouseInputTest, ClickInANonDefaultWindowHitsTheButtonUnderTheCursor) {
    // A 1080 x 1080 window shows the reference screen at 0.5625 with bars left and right.
    int clicks = 0;
    // Spans 340 to 740 across and 860 to 1060 up, so its centre is the middle of the reference
    // screen, (540, 960).
    MakeWidget<engine::Button>("play", canvas, {340, 860, 400, 200}).onClick.AddListener([&] { ++clicks; });
    render::MouseInput mouse(input);
    // At 0.5625 the screen is 607.5 wide, leaving bars of 236.25. So x becomes (540 - 236.25) /
    // 0.5625 = 540, and y becomes 540 / 0.5625 = 960.
    const int windowX = 540, windowY = 540;  // the centre of the screen
    mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, windowX, windowY), 1080, 1080);
    mouse.Handle(Button(SDL_MOUSEBUTTONUP, windowX, windowY), 1080, 1080);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);

    // In the bar beside the screen, with the right button, or moving unpressed: nothing.
    mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, windowY), 1080, 1080);
    // An x of 100 is left of 236.25, where the screen begins.
    mouse.Handle(Button(SDL_MOUSEBUTTONUP, 100, windowY), 1080, 1080);
    // False tells the caller that the event was not used.
    EXPECT_FALSE(mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, windowX, windowY, SDL_BUTTON_RIGHT), 1080, 1080));
    mouse.Handle(Motion(windowX, windowY), 1080, 1080);
    StepFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseInputTest, ReleaseLiftsAHeldButtonOnce) {
    TouchArea({0, 0, 1080, 1920});
    render::MouseInput mouse(input);
    mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 100), 540, 960);
    mouse.Release();
    mouse.Release();
    // The button was already lifted by the first Release, so neither the second one nor this late
    // event may add another Up.
    mouse.Handle(Button(SDL_MOUSEBUTTONUP, 100, 100), 540, 960);
    StepFrames(1);
    // The pointer did not move between press and release, so a Click follows the Up.
    EXPECT_EQ(log, (std::vector<std::string>{"Down", "Up", "Click"}));
}

// Takes every press while shown, and notes what it got.
class ModalOverlay : public render::Overlay {
public:
    bool isShown() const override { return shown; }
    void Draw(render::Painter&) override {}
    // Returning true claims the pointer for the overlay. The position is ignored, so it claims
    // presses anywhere.
    bool TakePointer(engine::PointerInput::Phase phase, engine::Vector2) override {
        phases.push_back(phase);
        return true;
    }
    bool shown = true;
    std::vector<engine::PointerInput::Phase> phases;
};

TEST_F(MouseInputTest, AShownOverlayTakesThePressBeforeTheGame) {
    int clicks = 0;
    // The button fills the whole screen, so a press that got past the overlay would be sure to
    // click it.
    MakeWidget<engine::Button>("play", canvas, {0, 0, 1080, 1920}).onClick.AddListener([&] { ++clicks; });
    // Used here for its list of overlays, which the mouse asks before passing a press to the game.
    render::Renderer overlays(540, 960);
    ModalOverlay modal;
    overlays.AddOverlay(modal);
    render::MouseInput mouse(input, &overlays);
    using Phase = engine::PointerInput::Phase;

    mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 270, 480), 540, 960);
    modal.shown = false;  // the rest of the press still belongs to the overlay
    mouse.Handle(Motion(280, 480), 540, 960);
    mouse.Handle(Button(SDL_MOUSEBUTTONUP, 280, 480), 540, 960);
    StepFrames(1);
    // Move and Up still arrive although the overlay was hidden after Down: the owner is chosen at
    // the press and kept until the release.
    EXPECT_EQ(modal.phases, (std::vector<Phase>{Phase::Down, Phase::Move, Phase::Up}));
    EXPECT_EQ(clicks, 0);

    mouse.Handle(Button(SDL_MOUSEBUTTONDOWN, 270, 480), 540, 960);
    mouse.Handle(Button(SDL_MOUSEBUTTONUP, 270, 480), 540, 960);
    StepFrames(1);
    // This press began with the overlay hidden, so it goes to the game and the overlay's list
    // stays at three.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(modal.phases.size(), 3u);
}

}  // namespace
