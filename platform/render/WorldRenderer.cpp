/*
 * Draws the 3D scene of one camera into a framebuffer and answers where world points land on it.
 * Draw stores the view, paints the sky, sorts the scene into instanced groups of solid meshes and
 * a list of see-through items, renders the shadow casters, then the solid groups, then the
 * see-through items from far to near. The passes share one vertex array and one instance buffer,
 * and each sets the GL state it depends on because the one before leaves its own. Project works
 * from the view the last Draw stored.
 */
#include "platform/render/WorldRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/TextureCache.h"

namespace render {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Alpha below this takes the blended path. The small margin lets an alpha that rounding left just
// under 1 still count as solid, while 254/255, about 0.996, is see-through.
constexpr float kOpaqueAlpha = 0.999f;

// Locations 0 to 2 come from the mesh once per vertex, 3 to 7 from the instance buffer once per
// instance; DrawGroup sets them by these numbers. The inverse transpose keeps normals at right
// angles to the surface when an object is scaled unevenly, where the model matrix itself would
// tilt them.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 cornerColour;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
layout(location = 7) in vec4 instanceColour;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
uniform float shadowNormalOffset;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;
out vec4 vLight;
void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    vec4 world = model * vec4(position, 1.0);
    vNormal = transpose(inverse(mat3(model))) * normal;
    vWorld = world.xyz;
    vColour = cornerColour * instanceColour;
    // Looked up a little off the surface, so a surface never shadows itself.
    vLight = lightViewProjection * vec4(world.xyz + normalize(vNormal) * shadowNormalOffset, 1.0);
    gl_Position = viewProjection * world;
}
)";

// Points outside the shadow map count as lit. `lit` in Light sums four comparisons, so with two of
// them passing, half of shadowDarkness is taken off. Faces turned from the light skip the lookup.
// The rim is cubed to stay near the outline: looking straight along the surface gives 1, a dot
// product of 0.5 gives 0.125. Fog is squared so near things stay clear: halfway through the range
// it mixes in 0.25.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2DShadow shadowMap;
uniform bool shadowed;
uniform bool doubleSided;
uniform vec3 toLight;
uniform vec3 cameraPosition;
uniform vec3 fogColour;
uniform vec2 fogRange;
uniform vec3 rimColour;
uniform float ambient;
uniform float diffuse;
uniform float shadowDarkness;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in vec4 vLight;
out vec4 fragColour;

float Light() {
    if (!shadowed) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four filtered comparisons a texel apart (each over its four nearest texels) give
    // the edge a soft ramp instead of the texel grid's steps.
    float texel = 1.0 / float(textureSize(shadowMap, 0).x);
    float lit = texture(shadowMap, p + vec3(-0.5, -0.5, 0.0) * texel) + texture(shadowMap, p + vec3(0.5, -0.5, 0.0) * texel)
              + texture(shadowMap, p + vec3(-0.5, 0.5, 0.0) * texel) + texture(shadowMap, p + vec3(0.5, 0.5, 0.0) * texel);
    return 1.0 - shadowDarkness * (1.0 - lit * 0.25);
}

void main() {
    vec3 n = normalize(vNormal);
    if (doubleSided && !gl_FrontFacing) n = -n;
    vec3 toEye = normalize(cameraPosition - vWorld);
    float facing = max(dot(n, toLight), 0.0);
    float lit = facing > 0.0 ? facing * Light() : 0.0;
    float away = 1.0 - max(dot(n, toEye), 0.0);
    float rim = away * away * away;
    vec3 colour = vColour.rgb * (ambient + diffuse * lit) + rimColour * rim;
    float fog = clamp((length(vWorld - cameraPosition) - fogRange.x) / (fogRange.y - fogRange.x), 0.0, 1.0);
    fragColour = vec4(mix(colour, fogColour, fog * fog), vColour.a);
}
)";

// Takes the model matrix from the same locations as the lit shader, so both passes can use the
// same meshes and instance data.
constexpr const char* kCasterVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
uniform mat4 lightViewProjection;
void main() {
    gl_Position = lightViewProjection * mat4(model0, model1, model2, model3) * vec4(position, 1.0);
}
)";

// Writes no colour: the shadow pass needs nothing but the depth GL stores by itself.
constexpr const char* kCasterFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Colour comes with each vertex and there is no instancing. The sky passes corners already in clip
// space, the sparks pass world positions with the camera's matrix.
constexpr const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 2) in vec4 colour;
uniform mat4 transform;
out vec4 vColour;
void main() {
    vColour = colour;
    gl_Position = transform * vec4(position, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

// A zero vector comes back unchanged instead of being divided by zero.
Vector3 Normalized(Vector3 v) {
    const float length = v.Length();
    return length > 0 ? v / length : v;
}

}  // namespace

// Needs a current GL context, since the buffers and the vertex array are made here; the destructor
// needs that context current too.
WorldRenderer::WorldRenderer() {
    lit_ = std::make_unique<GlProgram>("lit world", kLitVertex, kLitFragment);
    caster_ = std::make_unique<GlProgram>("shadow casters", kCasterVertex, kCasterFragment);
    flat_ = std::make_unique<GlProgram>("flat colour", kFlatVertex, kFlatFragment);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &flatBuffer_);
}

WorldRenderer::~WorldRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &flatBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// Stores all that the later passes and Project need of the camera and the frame, so it has to run
// before BindTarget, CollectGroups and the drawing.
void WorldRenderer::SetUpView(const engine::Camera& camera, const CanvasFit& fit, int frameWidth, int frameHeight) {
    viewRotation_ = camera.transform().rotation().Inverse();
    viewPosition_ = camera.transform().position();
    orthographic_ = camera.orthographic;
    // The shape comes from the reference canvas and not from the frame, so a wider frame does not
    // show more of the world.
    const float aspect = engine::Canvas::kReferenceWidth / engine::Canvas::kReferenceHeight;
    // Half the view's height: in world units for an orthographic camera, at distance 1 for a
    // perspective one. A field of view of 60 degrees gives tan(30 degrees), about 0.577.
    halfY_ = orthographic_ ? camera.orthographicSize
                           : std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    // Catches zero, negative and NaN values, since Project divides by this.
    if (!(halfY_ > 0)) halfY_ = 1;
    halfX_ = halfY_ * aspect;
    near_ = camera.nearClipPlane;
    // Keeps the depth range from being empty or reversed.
    far_ = camera.farClipPlane > near_ ? camera.farClipPlane : near_ + 1;
    const Matrix4 view = Matrix4::View(viewPosition_, camera.transform().rotation());
    const Matrix4 projection = orthographic_ ? Matrix4::Orthographic(halfX_, halfY_, near_, far_)
                                             : Matrix4::Perspective(halfX_, halfY_, near_, far_);
    viewProjection_ = projection * view;
    const WindowRect viewport = fit.viewport();
    viewportX_ = viewport.x;
    viewportY_ = viewport.y;
    viewportWidth_ = viewport.width;
    viewportHeight_ = viewport.height;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    // The part of the viewport inside the frame, in whole pixels with y down. A viewport from x =
    // -20 to 560 on a frame 540 wide is clipped to 0 and 540.
    clipX0_ = std::max(0, static_cast<int>(std::lround(viewport.x)));
    clipY0_ = std::max(0, static_cast<int>(std::lround(viewport.y)));
    clipX1_ = std::min(frameWidth, static_cast<int>(std::lround(viewport.xMax())));
    clipY1_ = std::min(frameHeight, static_cast<int>(std::lround(viewport.yMax())));
    fogColor_ = camera.clearColor;
    // A sky colour with zero alpha means none is set; the rim light then takes the clear colour.
    skyColor_ = camera.skyColor.a > 0 ? camera.skyColor : camera.clearColor;
}

// Turns the top-down rectangles into GL's: with a frame 1000 high, a viewport at y = 100 and 700
// high starts at GL row 200. Runs once more after the shadow pass, so the world is drawn into the
// frame again.
void WorldRenderer::BindTarget(unsigned framebuffer) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // GL counts rows from the bottom.
    glViewport(static_cast<GLint>(std::lround(viewportX_)),
               static_cast<GLint>(std::lround(static_cast<float>(frameHeight_) - viewportY_ - viewportHeight_)),
               static_cast<GLsizei>(std::lround(viewportWidth_)), static_cast<GLsizei>(std::lround(viewportHeight_)));
    // glClear ignores the viewport but keeps to the scissor box, so the depth clear stays inside
    // the visible part.
    glEnable(GL_SCISSOR_TEST);
    glScissor(clipX0_, frameHeight_ - clipY1_, std::max(0, clipX1_ - clipX0_), std::max(0, clipY1_ - clipY0_));
}

// Runs the passes in a fixed order; with no camera it draws nothing and Project returns false
// until a later call has one.
void WorldRenderer::Draw(const engine::Engine& engine, const engine::Camera* camera, const CanvasFit& fit,
                         unsigned framebuffer, int frameWidth, int frameHeight) {
    stats_ = {};
    hasView_ = camera != nullptr;
    if (!camera) return;
    SetUpView(*camera, fit, frameWidth, frameHeight);
    // Nothing of the viewport is on the frame. The view is already stored, so Project still
    // answers.
    if (clipX0_ >= clipX1_ || clipY0_ >= clipY1_) return;
    target_ = framebuffer;
    BindTarget(framebuffer);
    glBindVertexArray(vertexArray_);
    // glClear leaves depth untouched while depth writes are off. Colour needs no clear, as the sky
    // covers the whole viewport.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawSky(*camera);

    // Comes before the shadow pass, which draws the same groups.
    CollectGroups(engine);
    const bool anyCaster =
        std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.casts && !g.instances.empty(); });
    if (anyCaster) {
        DrawShadowCasters();
        BindTarget(framebuffer);
    }

    lit_->Use();
    glUniformMatrix4fv(lit_->Uniform("viewProjection"), 1, GL_FALSE, viewProjection_.data());
    glUniformMatrix4fv(lit_->Uniform("lightViewProjection"), 1, GL_FALSE,
                       shadows_ ? shadows_->lightViewProjection().data() : Matrix4().data());
    // With no caster this frame the shader skips the shadow map, so an old map or none at all does
    // no harm.
    glUniform1i(lit_->Uniform("shadowed"), anyCaster ? 1 : 0);
    // Three shadow texels, in world units as the shader adds it to a world position: a texel of
    // 0.02 moves the lookup by 0.06.
    glUniform1f(lit_->Uniform("shadowNormalOffset"), shadows_ ? shadows_->texelSize() * 3.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadows_ ? shadows_->depthTexture() : 0);
    glUniform1i(lit_->Uniform("shadowMap"), 0);
    // The constant points the way the light travels; the shader wants the way back to it.
    const Vector3 toLight = Normalized(kLightDirection) * -1.0f;
    glUniform3f(lit_->Uniform("toLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(lit_->Uniform("cameraPosition"), viewPosition_.x, viewPosition_.y, viewPosition_.z);
    glUniform3f(lit_->Uniform("fogColour"), fogColor_.r, fogColor_.g, fogColor_.b);
    // An orthographic view (a flat scene) has no distance to fade over.
    glUniform2f(lit_->Uniform("fogRange"), orthographic_ ? 1e9f : kFogStart, orthographic_ ? 2e9f : kFogEnd);
    glUniform3f(lit_->Uniform("rimColour"), skyColor_.r * kRim, skyColor_.g * kRim, skyColor_.b * kRim);
    glUniform1f(lit_->Uniform("ambient"), kAmbient);
    glUniform1f(lit_->Uniform("diffuse"), kDiffuse);
    glUniform1f(lit_->Uniform("shadowDarkness"), kShadowDarkness);
    // The sky pass left the depth test off, so the solid pass sets its whole state anew.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const Group& group : groups_) DrawGroup(group, true);

    // See-through surfaces and sparks, far first, blended over the solid world.
    std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                     [](const SeeThrough& a, const SeeThrough& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    // Colour is blended by alpha, while the factors ZERO and ONE leave the frame's own alpha as it
    // was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // The depth test stays on, so solid things still hide these items, but without depth writes
    // they do not cut holes into one another.
    glDepthMask(GL_FALSE);
    for (const SeeThrough& item : seeThrough_) {
        if (item.renderer) {
            Group single{&MeshOf(*item.renderer), false, false, {}};
            // InstanceOf also fills in single.mirrored, which DrawGroup needs to choose the front
            // side.
            single.instances.push_back(InstanceOf(*item.renderer, single.mirrored));
            // A spark effect drawn just before has switched to the flat program. The lit uniforms
            // set above belong to their program and are still in place.
            lit_->Use();
            DrawGroup(single, true);
            ++stats_.objects;
        } else {
            // The scratch vector is reused to save allocations, so it has to be emptied for each
            // effect.
            flatScratch_.clear();
            AddEffect(*item.effect, flatScratch_);
            DrawFlat(flatScratch_, viewProjection_, true);
            ++stats_.objects;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // A scissor box left on would also cut whatever is drawn or blitted afterwards.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// A renderer without a mesh of its own gets the primitive for its shape. CollectGroups compares
// the returned entries by address, so it counts on one mesh giving one entry.
const MeshCache::Mesh& WorldRenderer::MeshOf(const engine::MeshRenderer& renderer) {
    const std::shared_ptr<const engine::Mesh>& mesh = renderer.mesh;
    if (!mesh) return meshes_.Get(PrimitiveMesh::For(renderer.shape));
    // Held while uploaded, so no other mesh can take its address (the cache's key).
    uploaded_.insert(mesh);
    return meshes_.Get(mesh.get(), {mesh->positions, mesh->normals, &mesh->colors, mesh->triangles, mesh->doubleSided});
}

// Textures are not sampled on meshes: the texture's mean colour tints the material's, so 0.8 with
// a mean of 0.5 gives 0.4. Alpha is the material's alone, which keeps it in step with the test in
// CollectGroups. Without a texture cache or a known mean the plain material colour is used.
Color WorldRenderer::SurfaceColor(const engine::MeshRenderer& renderer) {
    if (!renderer.material) return kDefaultColor;
    Color color = renderer.material->color();
    const std::shared_ptr<engine::Texture2D> texture = renderer.material->mainTexture();
    const std::optional<Color> mean = texture && textures_ ? textures_->Mean(*texture) : std::nullopt;
    if (mean) color = {color.r * mean->r, color.g * mean->g, color.b * mean->b, color.a};
    return color;
}

WorldRenderer::Instance WorldRenderer::InstanceOf(const engine::MeshRenderer& renderer, bool& mirrored) {
    const engine::Transform& transform = renderer.transform();
    const Vector3 scale = transform.lossyScale();
    // An odd number of negative axes mirrors: (-1, 1, 1) does, while (-1, -1, 1) is just a half
    // turn.
    const Matrix4 model = Matrix4::Model(transform.position(), transform.rotation(), scale);
    // A mirroring scale turns the corner order, and so the face, inside out.
    mirrored = scale.x * scale.y * scale.z < 0;
    const Color color = SurfaceColor(renderer);
    Instance instance{};
    // Instance is copied to the GPU as it lies in memory, so its fields have to match the offsets
    // set in DrawGroup.
    std::copy(model.m.begin(), model.m.end(), instance.model);
    instance.color[0] = color.r, instance.color[1] = color.g, instance.color[2] = color.b, instance.color[3] = color.a;
    return instance;
}

// Sorts the scene for the passes of Draw. Groups outlive the frame and just lose their instances,
// which saves allocating them again; one that stays empty is skipped when drawing.
void WorldRenderer::CollectGroups(const engine::Engine& engine) {
    for (Group& group : groups_) group.instances.clear();
    seeThrough_.clear();
    for (const engine::MeshRenderer* renderer : engine.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->isDrawn()) continue;
        const float alpha = renderer->material ? renderer->material->color().a : 1.0f;
        // Fully transparent objects are dropped, and so is a NaN alpha.
        if (!(alpha > 0)) continue;
        if (alpha < kOpaqueAlpha) {
            // Rotated into the camera's axes, so z is the depth along the view direction and not
            // the straight distance. Items taken here join no group, and so cast no shadow.
            const Vector3 view = viewRotation_ * (renderer->transform().position() - viewPosition_);
            seeThrough_.push_back({view.z, renderer, nullptr});
            continue;
        }
        bool mirrored = false;
        const Instance instance = InstanceOf(*renderer, mirrored);
        const MeshCache::Mesh* mesh = &MeshOf(*renderer);
        const bool casts = renderer->castShadows;
        // Objects share a draw call when all three agree: the mesh is bound once per call,
        // mirroring decides the front side for the whole call, and the shadow pass takes or leaves
        // whole groups.
        auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) {
            return g.mesh == mesh && g.mirrored == mirrored && g.casts == casts;
        });
        if (group == groups_.end()) group = groups_.insert(groups_.end(), Group{mesh, mirrored, casts, {}});
        group->instances.push_back(instance);
        ++stats_.objects;
    }
    // An effect is blended whatever its colours, and is sorted as a whole by its centre.
    for (const engine::ParticleEffect* effect : engine.FindObjectsOfType<engine::ParticleEffect>()) {
        if (!effect->isPlaying() || !effect->isActiveAndEnabled()) continue;
        const Vector3 view = viewRotation_ * (effect->transform().position() - viewPosition_);
        seeThrough_.push_back({view.z, nullptr, effect});
    }
}

// Draws all instances of a group with one call. The caller must have the vertex array bound and
// the lit program in use, as neither is set here.
void WorldRenderer::DrawGroup(const Group& group, bool lit) {
    if (group.instances.empty()) return;
    MeshCache::Bind(*group.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Giving the buffer new storage each time spares the driver from waiting for an earlier draw
    // that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(group.instances.size() * sizeof(Instance)),
                 group.instances.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // A mat4 attribute takes four locations, one per column, here 16 bytes apart. Divisor 1 moves
    // on once per instance instead of once per vertex.
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(Instance, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + column, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(7, 1);
    if (group.mesh->doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Faces turned to the camera run clockwise on screen; a mirrored one the other way.
        glFrontFace(group.mirrored ? GL_CCW : GL_CW);
    }
    if (lit) {
        glUniform1i(lit_->Uniform("doubleSided"), group.mesh->doubleSided ? 1 : 0);
        stats_.triangles += group.mesh->triangles * static_cast<int>(group.instances.size());
    }
    glDrawElementsInstanced(GL_TRIANGLES, group.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(group.instances.size()));
    ++stats_.drawCalls;
}

// Renders the casting groups from the light's side, fitted to the part of the view where shadows
// are shown. It changes the framebuffer setup and GL state, so Draw binds its target again
// afterwards.
void WorldRenderer::DrawShadowCasters() {
    // Made on first need, so a scene without casters has no shadow map.
    if (!shadows_) shadows_ = std::make_unique<ShadowMap>();
    // The corners of the view out to the shadow distance.
    const float reach = std::min(far_, ShadowMap::kDistance);
    const Quaternion toWorld = viewRotation_.Inverse();
    Vector3 corners[8];
    int i = 0;
    for (const float z : {near_, reach}) {
        // A perspective view widens with distance: halfY_ 0.577 is 5.77 at z = 10. An orthographic
        // one keeps its size. Two depths times two sides times two heights fill the eight corners.
        const float sx = orthographic_ ? halfX_ : halfX_ * z, sy = orthographic_ ? halfY_ : halfY_ * z;
        for (const float x : {-sx, sx}) {
            for (const float y : {-sy, sy}) corners[i++] = viewPosition_ + toWorld * Vector3{x, y, z};
        }
    }
    // Fit comes first, so that the matrix handed to the shader below belongs to this frame's view.
    shadows_->Fit(Normalized(kLightDirection) * -1.0f, corners);
    shadows_->BeginCasters();
    caster_->Use();
    glUniformMatrix4fv(caster_->Uniform("lightViewProjection"), 1, GL_FALSE, shadows_->lightViewProjection().data());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Pushed away from the light by the surface's slope, so lit faces do not shadow themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first number grows with the surface's slope as the light sees it, the second is a
    // constant push for faces square to the light.
    glPolygonOffset(3.0f, 8.0f);
    // Both sides cast, so open and mirrored meshes need no special care here.
    glDisable(GL_CULL_FACE);
    for (const Group& group : groups_) {
        if (!group.casts || group.instances.empty()) continue;
        MeshCache::Bind(*group.mesh);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(group.instances.size() * sizeof(Instance)),
                     group.instances.data(), GL_STREAM_DRAW);
        // The same layout as in DrawGroup, without the colour, which the caster shader does not
        // read.
        const auto stride = static_cast<GLsizei>(sizeof(Instance));
        for (int column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(3 + column);
            glVertexAttribPointer(
                3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(offsetof(Instance, model) + column * 4 * sizeof(float)));
            glVertexAttribDivisor(3 + column, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, group.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(group.instances.size()));
        // Shadow draws count as draw calls, but not as objects or triangles.
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws loose coloured triangles with the positions in whatever space `transform` starts from. It
// sets blending and culling itself but leaves the depth state to the caller.
void WorldRenderer::DrawFlat(const std::vector<FlatVertex>& triangles, const Matrix4& transform, bool blend) {
    if (triangles.empty()) return;
    flat_->Use();
    glUniformMatrix4fv(flat_->Uniform("transform"), 1, GL_FALSE, transform.data());
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(FlatVertex)), triangles.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(FlatVertex, position)));
    // The vertex array is shared with the meshes. Locations left enabled, here and in the loop
    // below, would still be read from mesh or instance buffers that may not reach this far.
    glDisableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(FlatVertex, color)));
    for (int i = 3; i <= 7; ++i) glDisableVertexAttribArray(i);
    glDisable(GL_CULL_FACE);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    ++stats_.drawCalls;
}

// Fills the viewport with clip-space strips. Without a sky colour it is one flat fill, for an
// orthographic camera one gradient from bottom to top, and for a perspective one bands whose
// colours follow the camera's tilt.
void WorldRenderer::DrawSky(const engine::Camera& camera) {
    const Color bottom = camera.clearColor;
    const Color top = camera.skyColor;
    flatScratch_.clear();
    auto band = [&](float y0, Color c0, float y1, Color c1) {
        const FlatVertex a{{-1, y0, 0}, {c0.r, c0.g, c0.b, 1}}, b{{1, y0, 0}, {c0.r, c0.g, c0.b, 1}};
        const FlatVertex c{{1, y1, 0}, {c1.r, c1.g, c1.b, 1}}, d{{-1, y1, 0}, {c1.r, c1.g, c1.b, 1}};
        // Two triangles sharing the diagonal from a to c.
        flatScratch_.insert(flatScratch_.end(), {a, b, c, a, c, d});
    };
    if (!(top.a > 0)) {
        band(-1, bottom, 1, bottom);
    } else if (!orthographic_) {
        const SkyGradient sky(camera.transform().rotation(), halfY_, bottom, top);
        // The height from -1 to 1 is cut evenly: four bands would have edges at -1, -0.5, 0, 0.5
        // and 1. Neighbours ask for the colour of the same edge, so no seam shows between them.
        for (int i = 0; i < kSkyBands; ++i) {
            const float y0 = -1 + 2.0f * static_cast<float>(i) / kSkyBands;
            const float y1 = -1 + 2.0f * static_cast<float>(i + 1) / kSkyBands;
            band(y0, sky.RowColor(y0), y1, sky.RowColor(y1));
        }
    } else {
        band(-1, bottom, 1, top);
    }
    glDisable(GL_DEPTH_TEST);
    // Depth has to keep its cleared value, or the sky would hide the world drawn after it.
    glDepthMask(GL_FALSE);
    DrawFlat(flatScratch_, Matrix4(), false);
    glDepthMask(GL_TRUE);
}

// Gives the pixel with y down from the top of the frame, the depth in pixel.z, and the size of one
// world unit there. Outputs are untouched when it returns false. A point beside the viewport still
// succeeds, since just near and far are tested.
bool WorldRenderer::Project(Vector3 world, Vector3& pixel, float& pixelsPerUnit) const {
    if (!hasView_) return false;
    const Vector3 view = viewRotation_ * (world - viewPosition_);
    if (view.z < near_ || view.z > far_) return false;
    const auto clip = viewProjection_.Transform(world);
    const float w = orthographic_ ? 1.0f : clip[3];
    if (!(w > 0)) return false;
    // Clip coordinates run from -1 to 1 with y up, so (0, 0) lands in the middle of the viewport
    // and y is flipped.
    pixel = {viewportX_ + (clip[0] / w + 1) * 0.5f * viewportWidth_,
             viewportY_ + (1 - clip[1] / w) * 0.5f * viewportHeight_, clip[2] / w};
    // With a viewport 960 high, halfY_ 0.5 and a point at depth 10, a unit covers 480 / 5 = 96
    // pixels.
    pixelsPerUnit = viewportHeight_ * 0.5f / (halfY_ * (orthographic_ ? 1.0f : view.z));
    return true;
}

// Works out the sparks from the effect's time alone, with no state kept between frames, and
// appends six vertices for each to `out` in world space.
void WorldRenderer::AddEffect(const engine::ParticleEffect& effect, std::vector<FlatVertex>& out) const {
    const float t = std::clamp(effect.normalizedTime(), 0.0f, 1.0f);
    // Fades slowly at first and fast at the end: 0.75 is left at half time, nothing at the end.
    const float alpha = (1 - t * t) * effect.color.a;
    if (!(alpha > 0)) return;
    const Vector3 centre = effect.transform().position();
    // The sphere's radius grows from a tenth of the size to half of it: size 2 goes from 0.2 to 1.
    const float reach = effect.size * (0.2f + 0.8f * t) * 0.5f;
    const float half = effect.particleSize > 0 ? effect.particleSize : effect.size * kSparkSize;
    const float seconds = t * effect.duration;
    // Falling from rest, half of gravity times time squared: gravity 10 after one second gives -5.
    // It acts along the world's y however the effect is turned.
    const Vector3 sink{0, -0.5f * effect.gravity * seconds * seconds, 0};
    // At least one spark, which also keeps the division by count below from being by zero.
    const int count = std::clamp(effect.particleCount, 1, engine::ParticleEffect::kMaxParticles);
    // The golden angle, about 2.4 radians. Turning by it from spark to spark keeps them from
    // lining up in rows.
    const float golden = std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
    // Sparks face the camera: their corners step along the view's right and up.
    const Quaternion toWorld = viewRotation_.Inverse();
    const Vector3 right = toWorld * Vector3{1, 0, 0}, up = toWorld * Vector3{0, 1, 0};
    for (int i = 0; i < count; ++i) {
        // Spread evenly over a sphere.
        const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float radius = std::sqrt(std::max(0.0f, 1 - y * y));
        const Vector3 direction{radius * std::cos(golden * i), y, radius * std::sin(golden * i)};
        // Sparks take the listed colours in turn; their own alpha is ignored in favour of the
        // effect's fade.
        const Color color =
            effect.colors.empty() ? effect.color : effect.colors[static_cast<size_t>(i) % effect.colors.size()];
        const Vector3 at = centre + (effect.transform().rotation() * direction) * reach + sink;
        // Each spark turns as it flies, so confetti flickers like paper.
        const float spin = seconds * 6 + static_cast<float>(i);
        const float cx = std::cos(spin) * half, sy = std::sin(spin) * half;
        auto corner = [&](float dx, float dy) {
            const Vector3 p = at + right * dx + up * dy;
            return FlatVertex{{p.x, p.y, p.z}, {color.r, color.g, color.b, alpha}};
        };
        // Each corner is the one before turned by a quarter, so this is a square spinning in the
        // screen's plane, and `half` is the distance from its centre to a corner. At spin 0 it
        // stands on its tip.
        const FlatVertex a = corner(-cx, -sy), b = corner(sy, -cx), c = corner(cx, sy), d = corner(-sy, cx);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}

}  // namespace render
