#pragma once
// Draws the 3D world as the camera sees it: every drawn MeshRenderer as its primitive
// shape in its material's colour, lit by one fixed directional light and an ambient
// term so that faces turned differently read as a solid, and playing particle effects
// as small fading sparks, over a sky gradient, with blob shadows on the ground. A
// software rasteriser with a depth buffer: the nearest
// surface wins whatever the drawing order; see-through materials (colour alpha below
// 1) are blended far to near after the solid ones.
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/render/ShadowPass.h"

namespace engine {
class Camera;
class Engine;
class MeshRenderer;
class ParticleEffect;
}  // namespace engine

namespace render {

class FrameBuffer;
class TextureCache;
struct CanvasFit;
struct PrimitiveMesh;

class WorldRenderer {
public:
    // The way the light travels: down, away from a camera that looks along +z, and a
    // little to the right, so tops are brightest and the two sides differ.
    static constexpr engine::Vector3 kLightDirection{0.4f, -1.0f, 0.6f};
    static constexpr float kAmbient = 0.42f;
    static constexpr float kDiffuse = 0.62f;
    static constexpr engine::Color kDefaultColor{0.8f, 0.8f, 0.8f, 1};  // a renderer without a material
    // Triangles are cut at this multiple of the view's half size, not at its edge, so
    // few need cutting; the rest falls outside the drawn area and is skipped per pixel.
    static constexpr float kGuardBand = 1.25f;
    static constexpr float kSparkSize = 0.08f;  // of the effect's size

    struct Stats {
        int objects = 0;
        int triangles = 0;  // after culling and clipping
    };

    // Fills the reference area of the frame with the camera's clear colour and draws
    // the world into it; without a camera the area stays as it is.
    void Draw(const engine::Engine& engine, const engine::Camera* camera, FrameBuffer& frame, const CanvasFit& fit);
    const Stats& stats() const { return stats_; }
    // Where a surface's main texture is read from; without it surfaces show their colour
    // alone. A surface is drawn in one colour: a texture tints it by its average texel.
    void UseTextures(TextureCache& textures) { textures_ = &textures; }

    // Where a world point lands in the last drawn view: frame pixel x and y, and its
    // depth-buffer value (larger is nearer); `pixelsPerUnit` is how many frame pixels a
    // world unit spans there, facing the camera. False without a view, or when the
    // point is not in front of the near plane.
    bool Project(engine::Vector3 world, engine::Vector3& pixel, float& pixelsPerUnit) const;
    // A flat-coloured triangle given in world positions, blended when alpha is below 1
    // (then it leaves the depth buffer as it is), during Draw.
    void DrawWorldTriangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color color, float alpha);
    // The drawn area of the last view, in frame pixels [x0, x1) x [y0, y1).
    void ViewArea(int& x0, int& y0, int& x1, int& y1) const {
        x0 = clipX0_, y0 = clipY0_, x1 = clipX1_, y1 = clipY1_;
    }

private:
    struct ClipVertex {
        float x, y, z, w;  // clip space: x and y are 1 at the view's edge when divided by w
        float r, g, b;
    };
    struct ScreenVertex {
        float x, y, depth;  // depth grows towards the camera
        float r, g, b;
    };
    struct Corner {
        engine::Vector3 view;
        ClipVertex clip;
    };
    struct See {  // something drawn after the solid world, far first
        float distance;
        const engine::MeshRenderer* renderer;
        const engine::ParticleEffect* effect;
    };

    void SetUpView(const engine::Camera& camera, FrameBuffer& frame, const CanvasFit& fit);
    void FillBackground(const engine::Camera& camera, FrameBuffer& frame);
    engine::Color SurfaceColor(const engine::MeshRenderer& renderer);
    void DrawRenderer(const engine::MeshRenderer& renderer, float alpha);
    void DrawEffect(const engine::ParticleEffect& effect);
    ClipVertex ToClip(engine::Vector3 view, engine::Color color) const;
    void DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float alpha);
    ScreenVertex ToScreen(const ClipVertex& v) const;
    void Raster(ScreenVertex a, ScreenVertex b, ScreenVertex c, float alpha);

    FrameBuffer* frame_ = nullptr;
    bool hasView_ = false;
    // The view: camera rotation inverse and position, and the projection.
    engine::Quaternion viewRotation_;
    engine::Vector3 viewPosition_;
    bool orthographic_ = false;
    float halfX_ = 1, halfY_ = 1;  // tangents of the half angles, or orthographic half sizes
    float near_ = 0.3f, far_ = 1000;
    float viewportX_ = 0, viewportY_ = 0, viewportWidth_ = 0, viewportHeight_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // drawn pixels [x0, x1) x [y0, y1)
    engine::Vector3 toLight_;
    std::vector<Corner> corners_;
    std::vector<See> seeThrough_;
    ShadowPass shadows_;
    Stats stats_;
    TextureCache* textures_ = nullptr;
};

}  // namespace render
