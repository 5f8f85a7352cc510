/*
 * Composes a frame in a fixed order: background, world, crossfade, edge smoothing, widgets in the
 * world, user interface, overlays. Each stage paints over the pixels of the ones before, so the
 * order decides what covers what. The frame buffer and the text rasterizer are created on first
 * use and then kept, while overlays are borrowed pointers that their owners must remove before
 * destroying them.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/Overlay.h"
#include "platform/render/Painter.h"

namespace render {

namespace {
void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("frame size " + std::to_string(width) + " x " + std::to_string(height) +
                                 " has no pixels");
    }
}
}  // namespace

Renderer::Renderer(int width, int height) : width_(width), height_(height) {
    CheckSize(width, height);
    world_.UseTextures(textures_);
}

void Renderer::Resize(int width, int height) {
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    // Before the first use there is no buffer yet; Frame() will create it with the new size.
    if (frame_) frame_->Resize(width, height);
}

FrameBuffer& Renderer::Frame() const {
    if (!frame_) frame_ = std::make_unique<FrameBuffer>(width_, height_);
    return *frame_;
}

const FrameBuffer& Renderer::frame() const { return Frame(); }

const engine::Camera* Renderer::ActiveCamera() {
    if (const engine::Camera* main = engine::Camera::main()) return main;
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

const FrameBuffer& Renderer::Draw(const engine::Engine& engine) {
    FrameBuffer& frame = Frame();
    if (!text_) text_ = std::make_unique<TextRasterizer>();
    TextRasterizer& text = *text_;
    const CanvasFit fit = CanvasFit::For(frame.width(), frame.height());
    frame.Fill(kBackground);
    const engine::Camera* camera = ActiveCamera();
    world_.Draw(engine, camera, frame, fit);
    crossfade_.Apply(engine, camera, frame, fit);
    if (camera) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        world_.ViewArea(x0, y0, x1, y1);
        // Runs before the widgets, the interface and the overlays are drawn, so their pixels are
        // not smoothed.
        edges_.Apply(frame, x0, y0, x1, y1);
        worldWidgets_.Draw(engine, world_, frame, text, textures_, ui_);
    }
    Painter painter(frame, fit, text, textures_);
    ui_.Draw(engine, painter);
    for (Overlay* overlay : overlays_) {
        if (!overlay->isShown()) continue;
        // All drawing shares one painter, so a clip left by the interface or by the previous
        // overlay would cut this one.
        painter.ResetClip();
        overlay->Draw(painter);
    }
    text.EndFrame();
    textures_.EndFrame();
    return frame;
}

void Renderer::AddOverlay(Overlay& overlay) {
    // Adding an overlay twice has no effect, so it is not drawn twice.
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) != overlays_.end()) return;
    overlays_.push_back(&overlay);
    // A stable sort keeps overlays of equal layer in the order they were added: adding layer 1 to
    // layers 1 and 5 puts the new one second.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay* a, const Overlay* b) { return a->layer() < b->layer(); });
}

void Renderer::RemoveOverlay(Overlay& overlay) { std::erase(overlays_, &overlay); }

}  // namespace render
