#pragma once
// Draws the blob shadows of the world after its solid surfaces: for each BlobShadow a
// dark disc on its ground under the object, a darker core in a fainter rim, blended
// over what is there.
namespace engine {
class Engine;
}  // namespace engine

namespace render {

class WorldRenderer;

class ShadowPass {
public:
    static constexpr int kSegments = 8;
    static constexpr float kRimScale = 1.35f;  // the rim's radius over the core's
    static constexpr float kLift = 0.015f;     // above the ground, so the ground does not hide it

    void Draw(const engine::Engine& engine, WorldRenderer& world);
    int drawn() const { return drawn_; }

private:
    int drawn_ = 0;
};

}  // namespace render
