/*
 * Renders the frames the writer wants, starts their read-back, and passes older ones to the writer
 * as buffers are needed or at Drain.
 */
#include "platform/render/FrameRecorder.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/render/PngFrameWriter.h"
#include "platform/render/Renderer.h"

namespace render {

FrameRecorder::~FrameRecorder() { Drain(); }

bool FrameRecorder::HandOverOldest() {
    FrameReadBack::Pixels pixels;
    if (!renderer_.TakeReadBack(pixels)) return false;
    writer_.WriteBottomUpRgba(std::move(pixels.rgba), pixels.width, pixels.height, pixels.tag);
    return true;
}

void FrameRecorder::Record(const engine::Engine& engine) {
    const uint64_t frame = engine.frameCount();
    if (!writer_.IsDue(frame)) return;
    renderer_.Render(engine);
    // A refused start is retried after the oldest copy is taken; if none can be taken, this frame
    // is skipped instead of looping forever.
    while (!renderer_.StartReadBack(frame)) {
        if (!HandOverOldest()) return;
    }
}

void FrameRecorder::Drain() {
    while (HandOverOldest()) {}
}

}  // namespace render
