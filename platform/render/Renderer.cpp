/*
 * Runs one frame from scene to finished pixels and hands the result to memory or the window.
 * Render goes through Ready, which makes the context current, creates the GL objects once and
 * matches the target to the frame size; it then draws world, crossfade, widgets, interface and
 * overlays in that order. Draw adds a blocking read, while Present and the read-back calls work on
 * what Render left and do nothing before the first one.
 */
#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/CameraCrossfade.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Overlay.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiBatch.h"
#include "platform/render/Window.h"

namespace render {

namespace {
void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("frame size " + std::to_string(width) + " x " + std::to_string(height) +
                                 " has no pixels");
    }
}
}  // namespace

// Everything that lives in the GL context, made at the first draw with it current.
struct Renderer::Gpu {
    // Members are destroyed in reverse order, so textures outlives the world that was handed it.
    Gpu(int width, int height, int samples) : target(width, height, samples) { world.UseTextures(textures); }
    TextureCache textures;
    GlyphAtlas glyphs;
    UiBatch batch;
    WorldRenderer world;
    CameraCrossfade crossfade;
    RenderTarget target;
    FrameReadBack readBack;
    TextRasterizer text;
};

Renderer::Renderer(int width, int height, int samples) : width_(width), height_(height), samples_(samples) {
    CheckSize(width, height);
}

// The window is kept by pointer and must outlive the renderer, whose destructor makes its context
// current again.
Renderer::Renderer(Window& window, int width, int height, int samples) : Renderer(width, height, samples) {
    window_ = &window;
}

Renderer::~Renderer() {
    if (!gpu_) return;
    try {
        // Deleting GL objects acts on the current context, so it has to be this one.
        MakeCurrent();
        gpu_.reset();
    } catch (const std::exception&) {
        // The context is gone, and its objects with it.
        (void)gpu_.release();
    }
}

void Renderer::Resize(int width, int height) {
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    // Only the memory copy changes here; the GPU target follows in the next Ready.
    if (frame_) frame_->Resize(width, height);
}

void Renderer::MakeCurrent() {
    if (window_) {
        window_->MakeCurrent();
        return;
    }
    if (!context_) context_ = GlContext::Headless();
    context_->MakeCurrent();
}

Renderer::Gpu& Renderer::Ready() {
    MakeCurrent();
    if (!gpu_) gpu_ = std::make_unique<Gpu>(width_, height_, samples_);
    gpu_->target.Resize(width_, height_);
    return *gpu_;
}

TextureCache* Renderer::textures() { return gpu_ ? &gpu_->textures : nullptr; }

const FrameBuffer& Renderer::frame() const {
    if (!frame_) frame_ = std::make_unique<FrameBuffer>(width_, height_);
    return *frame_;
}

const engine::Camera* Renderer::ActiveCamera() {
    if (const engine::Camera* main = engine::Camera::main()) return main;
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

void Renderer::Render(const engine::Engine& engine) {
    Gpu& gpu = Ready();
    // Asked for after Ready, since a resize there replaces the framebuffer.
    const unsigned framebuffer = gpu.target.drawFramebuffer();
    const CanvasFit fit = CanvasFit::For(width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width_, height_);
    // Clearing obeys the scissor rectangle and the depth mask, so state left by the last frame
    // could keep parts of it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const engine::Camera* camera = ActiveCamera();
    gpu.world.Draw(engine, camera, fit, framebuffer, width_, height_);
    // Set again so that the quads do not depend on the state the world pass leaves.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width_, height_);
    gpu.batch.Begin(width_, height_);
    gpu.batch.ResetCounts();
    gpu.crossfade.Apply(engine, camera, fit, framebuffer, width_, height_, gpu.textures, gpu.batch);
    const Painter::Tools tools{gpu.batch, gpu.textures, gpu.text, gpu.glyphs};
    if (camera) worldWidgets_.Draw(engine, gpu.world, tools, ui_);
    Painter painter(tools, fit);
    ui_.Draw(engine, painter);
    for (Overlay* overlay : overlays_) {
        if (!overlay->isShown()) continue;
        // A clip set by the interface or the previous overlay must not cut this one.
        painter.ResetClip();
        overlay->Draw(painter);
    }
    // Quads still waiting in the batch have to reach the framebuffer before it is resolved, and
    // before the counts below are read.
    gpu.batch.Flush();
    gpu.target.Resolve();
    gpu.text.EndFrame();
    gpu.textures.EndFrame();
    worldStats_ = gpu.world.stats();
    uiDrawCalls_ = gpu.batch.drawCalls();
    uiQuads_ = gpu.batch.quads();
}

// The returned frame is reused, so the next Draw overwrites it.
const FrameBuffer& Renderer::Draw(const engine::Engine& engine) {
    Render(engine);
    gpu_->target.Read(readScratch_);
    if (!frame_) frame_ = std::make_unique<FrameBuffer>(width_, height_);
    frame_->Resize(width_, height_);
    frame_->SetFromBottomUpRgba(readScratch_.data());
    return *frame_;
}

bool Renderer::StartReadBack(uint64_t tag) {
    if (!gpu_) return false;
    MakeCurrent();
    return gpu_->readBack.Start(gpu_->target, tag);
}

bool Renderer::TakeReadBack(FrameReadBack::Pixels& pixels) {
    if (!gpu_) return false;
    MakeCurrent();
    return gpu_->readBack.Take(pixels);
}

void Renderer::Finish() {
    if (!gpu_) return;
    MakeCurrent();
    glFinish();
}

void Renderer::Present() {
    if (!window_ || !gpu_) return;
    MakeCurrent();
    window_->Show(gpu_->target.resolvedFramebuffer(), width_, height_);
}

// Overlays are kept by pointer, not owned, so one must be removed before it is destroyed. The
// stable sort keeps equal layers in the order added: layers 0 and 10 followed by another 0 give
// old 0, new 0, 10. A layer changed later counts only at the next addition.
void Renderer::AddOverlay(Overlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) != overlays_.end()) return;
    overlays_.push_back(&overlay);
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay* a, const Overlay* b) { return a->layer() < b->layer(); });
}

void Renderer::RemoveOverlay(Overlay& overlay) { std::erase(overlays_, &overlay); }

}  // namespace render
