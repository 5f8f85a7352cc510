/*
 * Blends the previous camera's view over a frame already drawn through the current one. Apply
 * notices a change by comparing the camera with the one from its last call, so it has to run every
 * frame, not only during a fade.
 */
#include "platform/render/CameraCrossfade.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/CanvasFit.h"

namespace render {

void CameraCrossfade::Apply(const engine::Engine& engine, const engine::Camera* current, FrameBuffer& frame,
                            const CanvasFit& fit) {
    fading_ = false;
    const double now = engine.frameTime();
    // A change during a fade restarts it, now from the camera that was fading in.
    if (last_.get() != current) {
        // A first camera, or one after a scene load, starts without a fade.
        previous_ = last_.valid() ? last_ : engine::Handle<engine::Camera>();
        last_ = engine::Handle<engine::Camera>(const_cast<engine::Camera*>(current));
        changedAt_ = now;
    }
    if (!current || !previous_.valid()) return;
    const double t = (now - changedAt_) / kSeconds;
    // A negative t means game time went back behind the change.
    if (t < 0 || t >= 1) return;

    if (!scratch_ || scratch_->width() != frame.width() || scratch_->height() != frame.height()) {
        scratch_ = std::make_unique<FrameBuffer>(frame.width(), frame.height());
    }
    world_.Draw(engine, previous_.get(), *scratch_, fit);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    world_.ViewArea(x0, y0, x1, y1);
    // The old view's weight out of 256: 0.125 s after the change t is 0.25 and keep is 192.
    const auto keep = static_cast<uint32_t>(std::clamp(1 - t, 0.0, 1.0) * 256);
    for (int y = y0; y < y1; ++y) {
        uint32_t* out = frame.row(y);
        const uint32_t* old = scratch_->row(y);
        for (int x = x0; x < x1; ++x) {
            const uint32_t a = old[x], b = out[x];
            // Red and blue share one multiplication. The weights add up to 256, so neither channel
            // overflows into the other or out of 32 bits.
            const uint32_t rb = (((a & 0xff00ffu) * keep + (b & 0xff00ffu) * (256 - keep)) >> 8) & 0xff00ffu;
            const uint32_t g = (((a & 0xff00u) * keep + (b & 0xff00u) * (256 - keep)) >> 8) & 0xff00u;
            out[x] = 0xff000000u | rb | g;
        }
    }
    fading_ = true;
}

}  // namespace render
