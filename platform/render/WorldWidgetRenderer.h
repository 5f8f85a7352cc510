#pragma once
// Draws the widgets of world canvases (a gate's counter, a floating label) after the
// 3D world: each canvas facing the camera at its object's projected position, scaled
// with distance, tested against the world's depth so nearer solids hide it; far
// canvases first.
#include <vector>

#include "platform/render/Painter.h"

namespace engine {
class Engine;
class WorldCanvas;
}  // namespace engine

namespace render {

class UiRenderer;
class WorldRenderer;

class WorldWidgetRenderer {
public:
    // Canvases that would be drawn smaller than this many frame pixels per canvas pixel
    // are skipped: too far to read.
    static constexpr float kMinScale = 0.02f;

    void Draw(const engine::Engine& engine, const WorldRenderer& world, const Painter::Tools& tools, UiRenderer& ui);
    int drawnCanvases() const { return drawn_; }

private:
    struct Placed {
        const engine::WorldCanvas* canvas;
        float x, y, depth, scale;
    };
    std::vector<Placed> placed_;
    int drawn_ = 0;
};

}  // namespace render
