#pragma once
// A full-screen layer drawn above the user interface: the host app's screens, an
// advert, the pause notice. Overlays draw through the same Painter as the widgets, so
// they scale with the window and appear in PNG frames too; a shown overlay may take the
// pointer before the game sees it.
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Rect.h"

namespace render {

class Painter;

// A control drawn by an overlay, as the UI probe names it.
struct OverlayButton {
    std::string name;
    engine::Rect rect;  // reference pixels, origin at the lower left
};

class Overlay {
public:
    virtual ~Overlay() = default;

    // Overlays draw in ascending layer, higher on top; equal layers in adding order.
    // Read when the overlay is added to a renderer.
    virtual int layer() const { return 0; }
    virtual bool isShown() const = 0;
    virtual void Draw(Painter& painter) = 0;
    // A pointer event at a reference-screen point while shown; true when the overlay
    // took it, so the game's pointer input does not get it.
    virtual bool TakePointer(engine::PointerInput::Phase /*phase*/, engine::Vector2 /*position*/) { return false; }

    // For the UI probe and scripts: what the overlay is called and the controls it
    // shows now (a script taps them by "NAME/BUTTON"). An unnamed overlay is listed
    // as "overlay".
    virtual std::string name() const { return {}; }
    virtual std::vector<OverlayButton> buttons() const { return {}; }
};

}  // namespace render
