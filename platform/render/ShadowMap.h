#pragma once
// The depth of the world as the one directional light sees it, for shadows: a square
// depth texture over a box around the part of the view within kDistance of the camera,
// the box's centre kept on whole texels so shadows hold still while the camera moves.
// Needs the renderer's context current.
#include "platform/engine/MathTypes.h"
#include "platform/render/Matrix4.h"

namespace render {

class ShadowMap {
public:
    static constexpr int kSize = 2048;
    static constexpr float kDistance = 60;     // world units ahead of the camera that receive shadows
    static constexpr float kCasterReach = 80;  // how far towards the light casters are looked for

    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the light's view to the camera's: `corners` are the 8 corners of the view's
    // near part in world space.
    void Fit(engine::Vector3 toLight, const engine::Vector3 (&corners)[8]);
    // Binds the depth target and clears it; draw the casters with lightViewProjection().
    void BeginCasters();
    const Matrix4& lightViewProjection() const { return lightViewProjection_; }
    unsigned depthTexture() const { return texture_; }
    // World units a texel spans.
    float texelSize() const { return texel_; }

private:
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    Matrix4 lightViewProjection_;
    float texel_ = 0;
};

}  // namespace render
