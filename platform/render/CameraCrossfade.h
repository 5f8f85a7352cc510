#pragma once
// Keeps the view from cutting when the active camera changes (the vehicle entering or
// leaving a tunnel): for a short while after a change, the world is drawn once more
// through the old camera, off-screen, and laid over the new view, fading out in game
// time. Needs the renderer's context current.
#include <memory>

#include "platform/engine/Object.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace render {

struct CanvasFit;
class RenderTarget;
class TextureCache;
class UiBatch;
class WorldRenderer;

class CameraCrossfade {
public:
    static constexpr double kSeconds = 0.5;

    CameraCrossfade();
    ~CameraCrossfade();

    // Call after the world was drawn through `current` into `framebuffer`, a frame of
    // `width` x `height`; the old view goes into `batch` (drawn over the world first),
    // and `framebuffer` is bound again.
    void Apply(const engine::Engine& engine, const engine::Camera* current, const CanvasFit& fit, unsigned framebuffer,
               int width, int height, TextureCache& textures, UiBatch& batch);
    bool fading() const { return fading_; }

private:
    engine::Handle<engine::Camera> last_;
    engine::Handle<engine::Camera> previous_;
    double changedAt_ = -1;
    bool fading_ = false;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace render
