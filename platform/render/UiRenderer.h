#pragma once
// Draws the user interface of every canvas over the world, bottom first (see Canvas for
// the order): images as their sprite, or their colour where the sprite has no uploaded
// picture, filled in part when filled; raw images; texts wrapped to their rectangle.
// Widgets inside a scroll view are clipped to its viewport, and widgets below a RectMask
// to its rectangle. An image turned by its transforms (or a parent's) is drawn turned
// about its pivot. The image on a button or
// toggle that is not interactable is drawn in the faded disabled tint; a pressed
// button's image shows the button's pressed sprite. An image whose material has the
// alpha-mask shader is its colour through the material's main texture's alpha.
#include <optional>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"

namespace engine {
class Engine;
class Image;
class RawImage;
class Text;
class Widget;
}  // namespace engine

namespace render {

class Painter;

class UiRenderer {
public:
    // The tint multiplied into a non-interactable control's image.
    static constexpr float kDisabledShade = 0.78f;
    static constexpr float kDisabledAlpha = 0.5f;
    // The tint of a pressed button's image that has no pressed sprite.
    static constexpr float kPressedShade = 0.8f;

    struct Stats {
        int widgets = 0;  // drawn this frame
        int missingFont = 0;
    };

    void Draw(const engine::Engine& engine, Painter& painter);
    // One widget in `area` (reference pixels of the painter), whatever holds it (world
    // widgets draw through this too); not counted in the stats.
    void DrawWidget(const engine::Widget& widget, Painter& painter, const engine::Rect& area);
    const Stats& stats() const { return stats_; }

    // A widget's rectangle on the canvas as a parallelogram: its lower left corner and
    // the two edges from it. None when the widget stands upright (or has no rectangle).
    struct Corners {
        engine::Vector2 origin, uAxis, vAxis;
    };
    static std::optional<Corners> TurnedCorners(const engine::Widget& widget);

private:
    void DrawImage(const engine::Image& image, Painter& painter, const engine::Rect& area);
    void DrawRawImage(const engine::RawImage& image, Painter& painter, const engine::Rect& area);
    void DrawText(const engine::Text& text, Painter& painter, const engine::Rect& area);
    // Clips the painter to the viewports of the scroll views around the widget; false
    // when nothing of it can show.
    static bool ClipToScrollViews(const engine::Widget& widget, Painter& painter);

    std::vector<engine::Widget*> widgets_;
    Stats stats_;
};

}  // namespace render
