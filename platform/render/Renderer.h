#pragma once
// Draws what the game shows into one frame: the world through the active camera (with
// the widgets that stand in it, its edges smoothed, a change of camera crossfaded), the
// user interface on the 1080 x 1920 reference canvas scaled to the frame, then the
// overlays. The same frame goes to the window and to PNG files; drawing only reads the
// scene, so it never changes the simulation. The frame and the font renderer (and the
// libraries behind them) are made at the first draw: a headless run that draws no
// frame never loads them.
#include <memory>
#include <vector>

#include "platform/render/CameraCrossfade.h"
#include "platform/render/EdgeSmoothing.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/render/WorldWidgetRenderer.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace render {

class Overlay;

class Renderer {
public:
    // Outside the reference screen (bars on the long side) and with no camera.
    static constexpr uint32_t kBackground = 0xff000000u;

    // Throws std::runtime_error for a frame size without pixels.
    Renderer(int width, int height);
    // The world renderer reads textures through this renderer's cache.
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Throws std::runtime_error for a frame size without pixels.
    void Resize(int width, int height);

    // The camera the world is seen through: the main camera, else the enabled camera
    // drawn first, else none.
    static const engine::Camera* ActiveCamera();

    const FrameBuffer& Draw(const engine::Engine& engine);
    // The last frame drawn (blank before the first).
    const FrameBuffer& frame() const;

    void AddOverlay(Overlay& overlay);
    void RemoveOverlay(Overlay& overlay);
    // In drawing order, bottom first.
    const std::vector<Overlay*>& overlays() const { return overlays_; }

    const WorldRenderer::Stats& worldStats() const { return world_.stats(); }
    const UiRenderer::Stats& uiStats() const { return ui_.stats(); }

private:
    FrameBuffer& Frame() const;

    int width_;
    int height_;
    mutable std::unique_ptr<FrameBuffer> frame_;
    std::unique_ptr<TextRasterizer> text_;
    TextureCache textures_;
    WorldRenderer world_;
    CameraCrossfade crossfade_;
    EdgeSmoothing edges_;
    WorldWidgetRenderer worldWidgets_;
    UiRenderer ui_;
    std::vector<Overlay*> overlays_;
};

}  // namespace render
