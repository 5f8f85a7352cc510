/*
 * Compares the active camera with the one of the previous call and, for kSeconds of game time
 * after a change, renders the world through the earlier camera into an off-screen target. That
 * picture is queued in the batch with falling opacity. The two camera handles and the change time
 * carry the fade from call to call; the renderer and target are created at the first fade and
 * reused.
 */
#include "platform/render/CameraCrossfade.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/UiBatch.h"
#include "platform/render/WorldRenderer.h"

namespace render {

// Constructor and destructor are defined here because the unique_ptr members need the complete
// WorldRenderer and RenderTarget types.
CameraCrossfade::CameraCrossfade() = default;
CameraCrossfade::~CameraCrossfade() = default;

void CameraCrossfade::Apply(const engine::Engine& engine, const engine::Camera* current, const CanvasFit& fit,
                            unsigned framebuffer, int width, int height, TextureCache& textures, UiBatch& batch) {
    fading_ = false;
    const double now = engine.frameTime();
    if (last_.get() != current) {
        // A first camera, or one after a scene load, starts without a fade.
        previous_ = last_.valid() ? last_ : engine::Handle<engine::Camera>();
        last_ = engine::Handle<engine::Camera>(const_cast<engine::Camera*>(current));
        // A change during a running fade restarts it at full opacity, from the camera just left.
        changedAt_ = now;
    }
    if (!current || !previous_.valid()) return;
    // 0.2 s after the change t is 0.4, so the old view is laid over with opacity 0.6.
    const double t = (now - changedAt_) / kSeconds;
    if (t < 0 || t >= 1) return;

    if (!world_) {
        world_ = std::make_unique<WorldRenderer>();
        world_->UseTextures(textures);
    }
    if (!target_) target_ = std::make_unique<RenderTarget>(width, height, 0);
    target_->Resize(width, height);
    world_->Draw(engine, previous_.get(), fit, target_->drawFramebuffer(), width, height);
    // Has to come before resolvedTexture() is used below, so that the texture holds this frame's
    // drawing.
    target_->Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);

    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    world_->ViewArea(x0, y0, x1, y1);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    auto corner = [&](int x, int y) {
        // The texture's rows count from the frame's bottom.
        return UiBatch::Corner{{static_cast<float>(x), static_cast<float>(y)},
                               {static_cast<float>(x) / w, 1 - static_cast<float>(y) / h},
                               {0, 0}};
    };
    // On screen: lower left, lower right, upper right, upper left, since y grows downwards.
    const UiBatch::Corner corners[4] = {corner(x0, y1), corner(x1, y1), corner(x1, y0), corner(x0, y0)};
    const float keep = static_cast<float>(std::clamp(1 - t, 0.0, 1.0));
    batch.Add(corners, {1, 1, 1, keep}, UiBatch::Mode::Texture, target_->resolvedTexture(), {x0, y0, x1, y1}, nullptr,
              -1);
    fading_ = true;
}

}  // namespace render
