#pragma once
// Draws frames for a PngFrameWriter without waiting on the GPU: each recorded frame is
// read back into a pixel buffer while the game goes on, and handed to the writer's
// thread once a later frame is recorded (or when the recorder ends), so drawing,
// read-back and encoding overlap.
#include <cstdint>

namespace engine {
class Engine;
}

namespace render {

class PngFrameWriter;
class Renderer;

class FrameRecorder {
public:
    // Both must outlive the recorder.
    FrameRecorder(Renderer& renderer, PngFrameWriter& writer) : renderer_(renderer), writer_(writer) {}
    // Hands every frame still being read to the writer.
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // Draws the engine's frame when the writer wants it.
    void Record(const engine::Engine& engine);
    // Hands over the frames still being read.
    void Drain();

private:
    bool HandOverOldest();

    Renderer& renderer_;
    PngFrameWriter& writer_;
};

}  // namespace render
