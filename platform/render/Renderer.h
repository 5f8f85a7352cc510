#pragma once
// Draws what the game shows into one frame on the GPU, through OpenGL ES 3.0: the world
// through the active camera (with the widgets that stand in it, a change of camera
// crossfaded), the user interface on the 1080 x 1920 reference canvas scaled to the
// frame, then the overlays, multisampled when asked. The same frame goes to the window
// and to PNG files; drawing only reads the scene, so it never changes the simulation.
// A headless renderer makes its own off-screen context at the first draw (a run that
// draws no frame never loads the driver); a window's renderer draws in the window's.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/FrameBuffer.h"
#include "platform/render/FrameReadBack.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/render/WorldWidgetRenderer.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace render {

class FrameBuffer;
class GlContext;
class Overlay;
class TextureCache;
class Window;

class Renderer {
public:
    // Outside the reference screen (bars on the long side) and with no camera.
    static constexpr uint32_t kBackground = 0xff000000u;
    static constexpr int kDefaultSamples = 4;

    // An off-screen renderer. Throws std::runtime_error for a frame size without pixels
    // (and, at the first draw, when no OpenGL ES 3.0 context can be made).
    Renderer(int width, int height, int samples = kDefaultSamples);
    // Draws in the window's context and shows frames there.
    Renderer(Window& window, int width, int height, int samples = kDefaultSamples);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Samples a pixel as asked; what is drawn with can be fewer (see RenderTarget).
    int samples() const { return samples_; }
    // Throws std::runtime_error for a frame size without pixels.
    void Resize(int width, int height);

    // The camera the world is seen through: the main camera, else the enabled camera
    // drawn first, else none.
    static const engine::Camera* ActiveCamera();

    // Draws a frame, kept on the GPU.
    void Render(const engine::Engine& engine);
    // Draws a frame and reads it back.
    const FrameBuffer& Draw(const engine::Engine& engine);
    // The last frame read back (blank before the first).
    const FrameBuffer& frame() const;
    // Reads the last drawn frame back without waiting; false when earlier ones are
    // still to be taken. TakeReadBack hands over the oldest (false: none waiting).
    bool StartReadBack(uint64_t tag);
    bool TakeReadBack(FrameReadBack::Pixels& pixels);
    // Waits until the GPU has finished everything asked of it (for measuring).
    void Finish();
    // A window's renderer: shows the last drawn frame stretched over the window.
    void Present();

    void AddOverlay(Overlay& overlay);
    void RemoveOverlay(Overlay& overlay);
    // In drawing order, bottom first.
    const std::vector<Overlay*>& overlays() const { return overlays_; }

    const WorldRenderer::Stats& worldStats() const { return worldStats_; }
    const UiRenderer::Stats& uiStats() const { return ui_.stats(); }
    // Of the last frame: the interface's calls and quads, and all calls.
    int uiDrawCalls() const { return uiDrawCalls_; }
    int uiQuads() const { return uiQuads_; }
    int drawCalls() const { return worldStats_.drawCalls + uiDrawCalls_; }
    // The GPU copies of textures; null before the first draw.
    TextureCache* textures();

private:
    struct Gpu;
    void MakeCurrent();
    Gpu& Ready();

    int width_;
    int height_;
    int samples_;
    Window* window_ = nullptr;
    std::unique_ptr<GlContext> context_;
    std::unique_ptr<Gpu> gpu_;
    mutable std::unique_ptr<FrameBuffer> frame_;
    std::vector<uint8_t> readScratch_;
    UiRenderer ui_;
    WorldWidgetRenderer worldWidgets_;
    std::vector<Overlay*> overlays_;
    WorldRenderer::Stats worldStats_;
    int uiDrawCalls_ = 0;
    int uiQuads_ = 0;
};

}  // namespace render
