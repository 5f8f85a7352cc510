#pragma once
// Draws the 3D world as the camera sees it, on the GPU: every drawn MeshRenderer as its
// primitive shape or its own mesh in its material's colour (times the mesh's own corner colours), lit per pixel by
// one directional light (diffuse, ambient and a soft rim towards the sky), shadowed
// through a shadow map of that light, fading with distance into the horizon colour;
// playing particle effects as small fading sparks; all over a sky gradient. Solid
// surfaces of one mesh are drawn together, one instanced call each; see-through
// materials (colour alpha below 1) are blended far to near after the solid ones.
#include <memory>
#include <set>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshCache.h"

namespace engine {
class Camera;
class Engine;
class MeshRenderer;
struct Mesh;
class ParticleEffect;
}  // namespace engine

namespace render {

class GlProgram;
class ShadowMap;
class TextureCache;

class WorldRenderer {
public:
    // The way the light travels: down, away from a camera that looks along +z, and a
    // little to the right, so tops are brightest and the two sides differ.
    static constexpr engine::Vector3 kLightDirection{0.4f, -1.0f, 0.6f};
    static constexpr float kAmbient = 0.42f;
    static constexpr float kDiffuse = 0.62f;
    static constexpr float kRim = 0.22f;
    static constexpr float kShadowDarkness = 0.7f;  // of the diffuse light a shadow takes away
    static constexpr float kFogStart = 45;          // world units from the camera
    static constexpr float kFogEnd = 320;
    static constexpr engine::Color kDefaultColor{0.8f, 0.8f, 0.8f, 1};  // a renderer without a material
    static constexpr float kSparkSize = 0.08f;                          // of the effect's size
    static constexpr int kSkyBands = 48;

    struct Stats {
        int objects = 0;
        int triangles = 0;  // handed to the GPU, shadow casters not counted
        int drawCalls = 0;  // shadow casters included
    };

    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Draws the world into `framebuffer` (a frame of the given size): the view area gets
    // the camera's sky or clear colour and the world; without a camera nothing is drawn.
    void Draw(const engine::Engine& engine, const engine::Camera* camera, const CanvasFit& fit, unsigned framebuffer,
              int frameWidth, int frameHeight);
    const Stats& stats() const { return stats_; }
    // Where a surface's main texture is read from; without it surfaces show their colour
    // alone. A surface is drawn in one colour: a texture tints it by its average texel.
    void UseTextures(TextureCache& textures) { textures_ = &textures; }

    // Where a world point lands in the last drawn view: frame pixel x and y, and its
    // depth in normalised device units (-1 at the near plane, 1 at the far one);
    // `pixelsPerUnit` is how many frame pixels a world unit spans there, facing the
    // camera. False without a view, or when the point is not between the planes.
    bool Project(engine::Vector3 world, engine::Vector3& pixel, float& pixelsPerUnit) const;
    // The drawn area of the last view, in frame pixels [x0, x1) x [y0, y1).
    void ViewArea(int& x0, int& y0, int& x1, int& y1) const { x0 = clipX0_, y0 = clipY0_, x1 = clipX1_, y1 = clipY1_; }

private:
    struct Instance {
        float model[16];
        float color[4];
    };
    struct Group {
        const MeshCache::Mesh* mesh;
        bool mirrored;
        bool casts;  // into the shadow map
        std::vector<Instance> instances;
    };
    struct SeeThrough {
        float distance;
        const engine::MeshRenderer* renderer;
        const engine::ParticleEffect* effect;
    };
    struct FlatVertex {
        float position[3];
        float color[4];
    };

    void SetUpView(const engine::Camera& camera, const CanvasFit& fit, int frameWidth, int frameHeight);
    void DrawSky(const engine::Camera& camera);
    engine::Color SurfaceColor(const engine::MeshRenderer& renderer);
    Instance InstanceOf(const engine::MeshRenderer& renderer, bool& mirrored);
    const MeshCache::Mesh& MeshOf(const engine::MeshRenderer& renderer);
    void CollectGroups(const engine::Engine& engine);
    void DrawShadowCasters();
    void BindTarget(unsigned framebuffer) const;
    void DrawGroup(const Group& group, bool lit);
    void DrawFlat(const std::vector<FlatVertex>& triangles, const Matrix4& transform, bool blend);
    void AddEffect(const engine::ParticleEffect& effect, std::vector<FlatVertex>& out) const;

    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> caster_;
    std::unique_ptr<GlProgram> flat_;
    std::unique_ptr<ShadowMap> shadows_;
    MeshCache meshes_;
    std::set<std::shared_ptr<const engine::Mesh>> uploaded_;  // the game's meshes in meshes_
    unsigned vertexArray_ = 0;
    unsigned instanceBuffer_ = 0;
    unsigned flatBuffer_ = 0;

    bool hasView_ = false;
    engine::Quaternion viewRotation_;
    engine::Vector3 viewPosition_;
    bool orthographic_ = false;
    float halfX_ = 1, halfY_ = 1;  // tangents of the half angles, or orthographic half sizes
    float near_ = 0.3f, far_ = 1000;
    Matrix4 viewProjection_;
    float viewportX_ = 0, viewportY_ = 0, viewportWidth_ = 0, viewportHeight_ = 0;
    int frameWidth_ = 0, frameHeight_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;  // drawn pixels [x0, x1) x [y0, y1)
    unsigned target_ = 0;
    engine::Color fogColor_;
    engine::Color skyColor_;

    std::vector<Group> groups_;
    std::vector<SeeThrough> seeThrough_;
    std::vector<FlatVertex> flatScratch_;
    Stats stats_;
    TextureCache* textures_ = nullptr;
};

}  // namespace render
