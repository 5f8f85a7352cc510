#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/Overlay.h"
#include "platform/render/Painter.h"

namespace render {

Renderer::Renderer(int width, int height) : frame_(width, height) { world_.UseTextures(textures_); }

const engine::Camera* Renderer::ActiveCamera() {
    if (const engine::Camera* main = engine::Camera::main()) return main;
    const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

const FrameBuffer& Renderer::Draw(const engine::Engine& engine) {
    const CanvasFit fit = CanvasFit::For(frame_.width(), frame_.height());
    frame_.Fill(kBackground);
    const engine::Camera* camera = ActiveCamera();
    world_.Draw(engine, camera, frame_, fit);
    crossfade_.Apply(engine, camera, frame_, fit);
    if (camera) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        world_.ViewArea(x0, y0, x1, y1);
        edges_.Apply(frame_, x0, y0, x1, y1);
        worldWidgets_.Draw(engine, world_, frame_, text_, textures_, ui_);
    }
    Painter painter(frame_, fit, text_, textures_);
    ui_.Draw(engine, painter);
    for (Overlay* overlay : overlays_) {
        if (!overlay->isShown()) continue;
        painter.ResetClip();
        overlay->Draw(painter);
    }
    text_.EndFrame();
    textures_.EndFrame();
    return frame_;
}

void Renderer::AddOverlay(Overlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) != overlays_.end()) return;
    overlays_.push_back(&overlay);
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay* a, const Overlay* b) { return a->layer() < b->layer(); });
}

void Renderer::RemoveOverlay(Overlay& overlay) { std::erase(overlays_, &overlay); }

}  // namespace render
