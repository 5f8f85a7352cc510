#pragma once
// Keeps the view from cutting when the active camera changes (the vehicle entering or
// leaving a tunnel): for a short while after a change, the world is drawn once more
// through the old camera and blended over the new view, fading out in game time.
#include <memory>

#include "platform/engine/Object.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/WorldRenderer.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace render {

struct CanvasFit;

class CameraCrossfade {
public:
    static constexpr double kSeconds = 0.5;

    // Call after the world was drawn through `current` into the frame.
    void Apply(const engine::Engine& engine, const engine::Camera* current, FrameBuffer& frame, const CanvasFit& fit);
    bool fading() const { return fading_; }

private:
    engine::Handle<engine::Camera> last_;
    engine::Handle<engine::Camera> previous_;
    double changedAt_ = -1;
    bool fading_ = false;
    WorldRenderer world_;
    std::unique_ptr<FrameBuffer> scratch_;
};

}  // namespace render
