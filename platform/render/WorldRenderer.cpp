/*
 * Turns a scene into frame pixels and depths on the CPU. Draw fixes the view first, since every
 * later step reads it, then paints the background, the solid meshes, the shadows and last the
 * see-through items from far to near. Meshes, sparks and world triangles all take one path: view
 * space, ToClip, DrawTriangle for clipping, ToScreen, then Raster, which tests and writes each
 * pixel. The view outlives Draw, so Project can answer for the last drawn camera;
 * DrawWorldTriangle also needs the frame itself to be alive.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleEffect.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/TextureCache.h"

namespace render {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Draw uses this limit to queue a mesh for blending and Raster uses it to choose blending, so both
// must share it: a mesh drawn as solid has to write its depth.
constexpr float kOpaqueAlpha = 0.999f;

// A zero vector is returned unchanged, which avoids a division by zero.
Vector3 Normalized(Vector3 v) {
    const float length = v.Length();
    return length > 0 ? v / length : v;
}

// A rotation and scale as three columns, applied as a matrix.
struct Basis {
    Vector3 x, y, z;
    Vector3 operator*(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
    float Determinant() const { return Vector3::Dot(x, Vector3::Cross(y, z)); }
};

// Each column is an axis scaled first and rotated after, so multiplying by the result equals
// rotating the scaled vector.
Basis BasisOf(const Quaternion& rotation, Vector3 scale) {
    return {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0}, rotation * Vector3{0, 0, scale.z}};
}

// Keeps a flattened axis finite: a scale of 0 gives 1,000,000 instead of infinity, and a tiny
// negative scale keeps its sign. DrawRenderer normalises the outcome, so only the direction
// matters.
float SafeInverse(float value) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(value) < kTiny) return value < 0 ? -1 / kTiny : 1 / kTiny;
    return 1 / value;
}

// The negated test sends NaN to 0 along with negatives. Values over 1 do occur, since ambient and
// diffuse light add up to 1.04, and they stop at 255; 0.5 rounds to 128.
uint8_t Channel(float value) {
    if (!(value > 0)) return 0;
    if (value >= 1) return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

}  // namespace

// Must run before anything is projected or drawn. It keeps a plain pointer to the caller's frame
// and does not own it.
void WorldRenderer::SetUpView(const engine::Camera& camera, FrameBuffer& frame, const CanvasFit& fit) {
    frame_ = &frame;
    viewRotation_ = camera.transform().rotation().Inverse();
    viewPosition_ = camera.transform().position();
    orthographic_ = camera.orthographic;
    const float aspect = engine::Canvas::kReferenceWidth / engine::Canvas::kReferenceHeight;
    // Half the view's height: in world units when orthographic, or at distance 1 in perspective,
    // where a 60 degree field of view gives tan 30 = 0.577.
    halfY_ = orthographic_ ? camera.orthographicSize
                           : std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    // ToClip divides by this, so zero, negative and NaN sizes are replaced by 1.
    if (!(halfY_ > 0)) halfY_ = 1;
    halfX_ = halfY_ * aspect;
    near_ = camera.nearClipPlane;
    far_ = camera.farClipPlane > near_ ? camera.farClipPlane : near_ + 1;
    const WindowRect viewport = fit.viewport();
    viewportX_ = viewport.x;
    viewportY_ = viewport.y;
    viewportWidth_ = viewport.width;
    viewportHeight_ = viewport.height;
    // Rounded to whole pixels and held inside the frame. Raster and FillBackground write only
    // within these bounds, which keeps their row access in range even when the viewport reaches
    // past the frame.
    clipX0_ = std::max(0, static_cast<int>(std::lround(viewport.x)));
    clipY0_ = std::max(0, static_cast<int>(std::lround(viewport.y)));
    clipX1_ = std::min(frame.width(), static_cast<int>(std::lround(viewport.xMax())));
    clipY1_ = std::min(frame.height(), static_cast<int>(std::lround(viewport.yMax())));
    toLight_ = -Normalized(kLightDirection);
}

void WorldRenderer::Draw(const engine::Engine& engine, const engine::Camera* camera, FrameBuffer& frame,
                         const CanvasFit& fit) {
    // Reset before the camera check, so a call without a camera reports zero work and makes
    // Project return false.
    stats_ = {};
    hasView_ = camera != nullptr;
    if (!camera) return;
    SetUpView(*camera, frame, fit);
    FillBackground(*camera, frame);
    frame.ClearDepth();

    seeThrough_.clear();
    for (const engine::MeshRenderer* renderer : engine.FindObjectsOfType<engine::MeshRenderer>()) {
        if (!renderer->isDrawn()) continue;
        const float alpha = renderer->material ? renderer->material->color().a : 1.0f;
        if (!(alpha > 0)) continue;
        // See-through meshes wait until the solids have filled the depth buffer. They are ordered
        // by the view distance of their origin, one value for the whole object, not by triangle.
        if (alpha < kOpaqueAlpha) {
            const Vector3 view = viewRotation_ * (renderer->transform().position() - viewPosition_);
            seeThrough_.push_back({view.z, renderer, nullptr});
            continue;
        }
        DrawRenderer(*renderer, 1);
    }
    // Shadows come after the solids, so their triangles are tested against finished depths, and
    // before the queue, so see-through things blend over them.
    shadows_.Draw(engine, *this);
    for (const engine::ParticleEffect* effect : engine.FindObjectsOfType<engine::ParticleEffect>()) {
        if (!effect->isPlaying() || !effect->isActiveAndEnabled()) continue;
        const Vector3 view = viewRotation_ * (effect->transform().position() - viewPosition_);
        seeThrough_.push_back({view.z, nullptr, effect});
    }
    // The stable sort keeps items at equal distance in the order they were queued, meshes before
    // effects, so ties do not swap places while that order holds.
    std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                     [](const See& a, const See& b) { return a.distance > b.distance; });
    for (const See& item : seeThrough_) {
        // The material is not null here: a renderer without one counts as alpha 1 and is never
        // queued.
        if (item.renderer) DrawRenderer(*item.renderer, item.renderer->material->color().a);
        if (item.effect) DrawEffect(*item.effect);
    }
}

bool WorldRenderer::Project(Vector3 world, Vector3& pixel, float& pixelsPerUnit) const {
    if (!hasView_) return false;
    const Vector3 view = viewRotation_ * (world - viewPosition_);
    if (view.z < near_ || view.z > far_) return false;
    const ScreenVertex screen = ToScreen(ToClip(view, Color::White()));
    pixel = {screen.x, screen.y, screen.depth};
    const float w = orthographic_ ? 1.0f : view.z;
    // Half the viewport's height covers halfY_ times w world units. With a 960 pixel viewport, a
    // 60 degree view and a point 10 units away, that is 480 / 5.77, about 83 pixels per unit.
    pixelsPerUnit = viewportHeight_ * 0.5f / (halfY_ * w);
    return true;
}

// In perspective w is the view distance, so dividing by it later shrinks far things; orthographic
// views use w = 1, which leaves x and y alone. z stays a plain view distance for the near and far
// tests.
WorldRenderer::ClipVertex WorldRenderer::ToClip(Vector3 view, Color color) const {
    if (orthographic_) return {view.x / halfX_, view.y / halfY_, view.z, 1, color.r, color.g, color.b};
    return {view.x / halfX_, view.y / halfY_, view.z, view.z, color.r, color.g, color.b};
}

// A texture's mean multiplies the material's red, green and blue but leaves its alpha, so a
// texture cannot change whether Draw treats the surface as solid. With no cache or no mean the
// material colour is used as it is.
Color WorldRenderer::SurfaceColor(const engine::MeshRenderer& renderer) {
    if (!renderer.material) return kDefaultColor;
    Color color = renderer.material->color();
    const std::shared_ptr<engine::Texture2D> texture = renderer.material->mainTexture();
    const std::optional<Color> mean = texture && textures_ ? textures_->Mean(*texture) : std::nullopt;
    if (mean) color = {color.r * mean->r, color.g * mean->g, color.b * mean->b, color.a};
    return color;
}

void WorldRenderer::DrawRenderer(const engine::MeshRenderer& renderer, float alpha) {
    const PrimitiveMesh& mesh = PrimitiveMesh::For(renderer.shape);
    const engine::Transform& transform = renderer.transform();
    const Quaternion rotation = transform.rotation();
    const Vector3 scale = transform.lossyScale();
    const Basis toView = BasisOf(viewRotation_ * rotation, scale);
    const Vector3 offset = viewRotation_ * (transform.position() - viewPosition_);
    // Normals take the inverse scale to stay at right angles to a stretched surface. With scale
    // (2, 1, 1), slope (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0);
    // their dot product is still 0.
    const Basis toWorldNormal = BasisOf(rotation, {SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)});
    // A mirroring scale turns the corner order, and so the face normal, inside out.
    const float facing = toView.Determinant() < 0 ? -1.0f : 1.0f;
    const Color base = SurfaceColor(renderer);
    ++stats_.objects;

    // The member buffer is reused by each mesh, so its memory is not allocated afresh for every
    // object.
    std::vector<Corner>& corners = corners_;
    corners.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3 view = toView * mesh.positions[i] + offset;
        const Vector3 normal = Normalized(toWorldNormal * mesh.normals[i]);
        // Faces turned away from the light keep the ambient 0.42, while one pointing straight up
        // gets about 0.42 + 0.62 * 0.81 = 0.92.
        const float light = kAmbient + kDiffuse * std::max(0.0f, Vector3::Dot(normal, toLight_));
        corners[i] = {view, ToClip(view, {base.r * light, base.g * light, base.b * light, 1})};
    }
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Corner& a = corners[mesh.triangles[i]];
        const Corner& b = corners[mesh.triangles[i + 1]];
        const Corner& c = corners[mesh.triangles[i + 2]];
        if (!mesh.doubleSided) {
            const Vector3 face = Vector3::Cross(b.view - a.view, c.view - a.view) * facing;
            // The eye sits at the view's origin, so in perspective a face is visible when its
            // normal points against the line to one of its corners. Orthographic sight lines all
            // run along +z, so the sign of z decides. Edge-on faces give 0 and are skipped.
            const float towards = orthographic_ ? face.z : Vector3::Dot(face, a.view);
            if (towards >= 0) continue;
        }
        DrawTriangle(a.clip, b.clip, c.clip, alpha);
    }
}

void WorldRenderer::DrawEffect(const engine::ParticleEffect& effect) {
    const float t = std::clamp(effect.normalizedTime(), 0.0f, 1.0f);
    // Fades slowly at first and fast at the end: at half time the factor is still 0.75.
    const float alpha = (1 - t * t) * effect.color.a;
    if (!(alpha > 0)) return;
    const Vector3 centre = viewRotation_ * (effect.transform().position() - viewPosition_);
    // The burst's radius grows from a tenth of the effect's size to half of it.
    const float reach = effect.size * (0.2f + 0.8f * t) * 0.5f;
    const float half = effect.particleSize > 0 ? effect.particleSize : effect.size * kSparkSize;
    const float seconds = t * effect.duration;
    // Fall after that many seconds, half of gravity times time squared, taken straight down in the
    // world and then turned into view space. Gravity 4 after 0.5 seconds gives 0.5 units.
    const Vector3 sink = viewRotation_ * Vector3{0, -0.5f * effect.gravity * seconds * seconds, 0};
    const int count = std::clamp(effect.particleCount, 1, engine::ParticleEffect::kMaxParticles);
    const float golden = std::numbers::pi_v<float> * (3 - std::sqrt(5.0f));
    ++stats_.objects;
    for (int i = 0; i < count; ++i) {
        // Spread evenly over a sphere.
        const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float radius = std::sqrt(std::max(0.0f, 1 - y * y));
        const Vector3 direction{radius * std::cos(golden * i), y, radius * std::sin(golden * i)};
        const Color color = effect.colors.empty() ? effect.color : effect.colors[static_cast<size_t>(i) % effect.colors.size()];
        const Vector3 at = centre + viewRotation_ * (effect.transform().rotation() * direction) * reach + sink;
        // Each spark turns as it flies, so confetti flickers like paper.
        const float spin = seconds * 6 + static_cast<float>(i);
        // The offsets are added in view space, so a spark always faces the camera. The four
        // corners are a quarter turn apart at distance half from the centre, which makes half the
        // square's half diagonal.
        const float cx = std::cos(spin) * half, sy = std::sin(spin) * half;
        const ClipVertex corners[4] = {ToClip(at + Vector3{-cx, -sy, 0}, color), ToClip(at + Vector3{sy, -cx, 0}, color),
                                       ToClip(at + Vector3{cx, sy, 0}, color), ToClip(at + Vector3{-sy, cx, 0}, color)};
        DrawTriangle(corners[0], corners[1], corners[2], alpha);
        DrawTriangle(corners[0], corners[2], corners[3], alpha);
    }
}

void WorldRenderer::FillBackground(const engine::Camera& camera, FrameBuffer& frame) {
    const Color bottom = camera.clearColor;
    // A sky colour with no alpha means no gradient: the area gets the clear colour, made opaque.
    if (!(camera.skyColor.a > 0)) {
        frame.FillRect(clipX0_, clipY0_, clipX1_, clipY1_, FrameBuffer::Pack(Color{bottom.r, bottom.g, bottom.b, 1}));
        return;
    }
    const Color top = camera.skyColor;
    if (!orthographic_) {
        const SkyGradient sky(camera.transform().rotation(), halfY_, bottom, top);
        for (int y = clipY0_; y < clipY1_; ++y) {
            // Height of the row's centre in the view, from near 1 at the top to near -1 at the
            // bottom, measured from the unrounded viewport so that the sky agrees with ToScreen.
            const float ndcY = 1 - 2 * (static_cast<float>(y) + 0.5f - viewportY_) / viewportHeight_;
            frame.FillRect(clipX0_, y, clipX1_, y + 1, FrameBuffer::Pack(sky.RowColor(ndcY)));
        }
        return;
    }
    const float span = std::max(1, clipY1_ - clipY0_);
    for (int y = clipY0_; y < clipY1_; ++y) {
        const float t = static_cast<float>(y - clipY0_) / span;  // 0 at the top
        const Color mixed{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t, 1};
        frame.FillRect(clipX0_, y, clipX1_, y + 1, FrameBuffer::Pack(mixed));
    }
}

// The colour's own alpha is ignored; only the alpha argument sets the blending. No face is culled
// here, so the corners may come in either order.
void WorldRenderer::DrawWorldTriangle(Vector3 a, Vector3 b, Vector3 c, Color color, float alpha) {
    const Color flat{color.r, color.g, color.b, 1};
    DrawTriangle(ToClip(viewRotation_ * (a - viewPosition_), flat), ToClip(viewRotation_ * (b - viewPosition_), flat),
                 ToClip(viewRotation_ * (c - viewPosition_), flat), alpha);
}

void WorldRenderer::DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, float alpha) {
    // Distance inside each clipping plane: the guard band's four sides, near and far.
    auto inside = [this](const ClipVertex& v, int plane) {
        switch (plane) {
            case 0: return v.w * kGuardBand + v.x;
            case 1: return v.w * kGuardBand - v.x;
            case 2: return v.w * kGuardBand + v.y;
            case 3: return v.w * kGuardBand - v.y;
            case 4: return v.z - near_;
            default: return far_ - v.z;
        }
    };
    constexpr int kPlanes = 6;
    bool needsClip = false;
    for (int plane = 0; plane < kPlanes; ++plane) {
        const float da = inside(a, plane), db = inside(b, plane), dc = inside(c, plane);
        // All three corners outside the same plane means nothing can be visible. Corners outside
        // different planes may still span the view, so those triangles go on to clipping.
        if (da < 0 && db < 0 && dc < 0) return;
        if (da < 0 || db < 0 || dc < 0) needsClip = true;
    }
    if (!needsClip) {
        ++stats_.triangles;
        Raster(ToScreen(a), ToScreen(b), ToScreen(c), alpha);
        return;
    }

    // Cutting a convex polygon by one plane adds at most one corner, so six planes can turn 3
    // corners into at most 9.
    constexpr int kMaxCorners = 3 + kPlanes;
    std::array<ClipVertex, kMaxCorners> polygon{a, b, c};
    std::array<ClipVertex, kMaxCorners> next{};
    int count = 3;
    for (int plane = 0; plane < kPlanes && count >= 3; ++plane) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& from = polygon[i];
            const ClipVertex& to = polygon[(i + 1) % count];
            const float dFrom = inside(from, plane), dTo = inside(to, plane);
            if (dFrom >= 0) next[kept++] = from;
            if ((dFrom >= 0) != (dTo >= 0)) {
                // The share of the edge at which the distance reaches 0: from 1 to -3 gives 0.25.
                // Position and colour are mixed before the division by w, while they are still
                // linear along the edge.
                const float s = dFrom / (dFrom - dTo);
                next[kept++] = {from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s, from.z + (to.z - from.z) * s,
                                from.w + (to.w - from.w) * s, from.r + (to.r - from.r) * s, from.g + (to.g - from.g) * s,
                                from.b + (to.b - from.b) * s};
            }
        }
        polygon = next;
        count = kept;
    }
    if (count < 3) return;
    // The clipped polygon is convex, so a fan from its first corner covers it without overlap.
    const ScreenVertex first = ToScreen(polygon[0]);
    for (int i = 1; i + 1 < count; ++i) {
        ++stats_.triangles;
        Raster(first, ToScreen(polygon[i]), ToScreen(polygon[i + 1]), alpha);
    }
}

// Maps -1 to 1 onto the viewport and flips y, as rows count downwards: x / w = 0.5 in a 540 pixel
// viewport at 0 lands on 405. Depth is 1 / w in perspective because that, unlike the distance,
// changes linearly across the screen, as Raster needs; orthographic distance is already linear and
// is only negated so that nearer is larger.
WorldRenderer::ScreenVertex WorldRenderer::ToScreen(const ClipVertex& v) const {
    const float invW = 1 / v.w;
    return {viewportX_ + (v.x * invW + 1) * 0.5f * viewportWidth_, viewportY_ + (1 - v.y * invW) * 0.5f * viewportHeight_,
            orthographic_ ? -v.z : invW, v.r, v.g, v.b};
}

void WorldRenderer::Raster(ScreenVertex a, ScreenVertex b, ScreenVertex c, float alpha) {
    // Twice the signed area. Swapping two corners, colours included, makes it positive, so that
    // inside always means three edge values of at least 0. Slivers and NaN leave at the next test,
    // before the division by the area.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    if (!(area > 1e-6f)) return;
    const int x0 = std::max(clipX0_, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(clipX1_, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(clipY0_, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(clipY1_, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    if (x0 >= x1 || y0 >= y1) return;

    // Edge functions: each is the weight of the corner opposite its edge, times the area.
    struct Edge {
        float stepX, stepY, origin;
        float At(float x, float y) const { return origin + stepX * x + stepY * y; }
    };
    // Each edge is pushed out by a hundredth of a pixel: a pixel centre on an edge
    // that two triangles share is then inside both whatever the rounding, so no crack
    // shows along it.
    auto edge = [](const ScreenVertex& from, const ScreenVertex& to) {
        constexpr float kWiden = 1e-2f;
        const float stepX = -(to.y - from.y);
        const float stepY = to.x - from.x;
        const float widen = kWiden * std::sqrt(stepX * stepX + stepY * stepY);
        return Edge{stepX, stepY, -(stepX * from.x + stepY * from.y) + widen};
    };
    // For corners (0, 0), (4, 0), (0, 4) the area value is 16. At (1, 1) the three edges give 8, 4
    // and 4 before widening, so the corners weigh 0.5, 0.25 and 0.25.
    const Edge ea = edge(b, c), eb = edge(c, a), ec = edge(a, b);
    const float inv = 1 / area;
    // Attributes as planes over the screen: value = start + dx * x + dy * y.
    auto plane = [&](float va, float vb, float vc) {
        const float dx = (ea.stepX * va + eb.stepX * vb + ec.stepX * vc) * inv;
        const float dy = (ea.stepY * va + eb.stepY * vb + ec.stepY * vc) * inv;
        const float at0 = (ea.origin * va + eb.origin * vb + ec.origin * vc) * inv;
        return std::array<float, 3>{at0, dx, dy};
    };
    const auto depth = plane(a.depth, b.depth, c.depth);
    const auto red = plane(a.r, b.r, c.r);
    const auto green = plane(a.g, b.g, c.g);
    const auto blue = plane(a.b, b.b, c.b);
    const bool blend = alpha < kOpaqueAlpha;
    // Runs from 0 to 256, not 255, so that the mix below can divide by shifting 8 bits and full
    // alpha yields the source exactly.
    const auto alpha256 = static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 256.0f);

    // Faces of the primitive shapes are lit flat: one colour for the whole triangle.
    const bool flat = a.r == b.r && b.r == c.r && a.g == b.g && b.g == c.g && a.b == b.b && b.b == c.b;
    const uint32_t flatColour =
        0xff000000u | (uint32_t{Channel(a.r)} << 16) | (uint32_t{Channel(a.g)} << 8) | Channel(a.b);

    for (int y = y0; y < y1; ++y) {
        const float py = y + 0.5f;
        // The span of this row inside all three edges, found from the edge functions
        // and widened by a pixel each way; the per-pixel test below stays exact.
        const float width = static_cast<float>(x1 - x0);
        int start = x0, end = x1;
        for (const Edge* e : {&ea, &eb, &ec}) {
            const float at = e->At(x0 + 0.5f, py);
            if (e->stepX > 0) {
                // An edge value rising to the right bounds the span on the left: -6 with step 2
                // reaches 0 after 3 pixels, so the span starts at x0 + 2. The cap at width comes
                // before the cast to int, since a nearly vertical step could give a number too
                // large for it.
                if (at < 0) start = std::max(start, x0 + static_cast<int>(std::min(-at / e->stepX, width)) - 1);
            } else if (e->stepX < 0) {
                // A value already negative and still falling leaves the row empty. Otherwise the
                // edge bounds the right: 6 with step -2 reaches 0 after 3 pixels, and the
                // exclusive end becomes x0 + 5.
                if (at < 0) end = start;
                else end = std::min(end, x0 + static_cast<int>(std::min(at / -e->stepX, width)) + 2);
            } else if (at < 0) {
                end = start;
            }
        }
        if (start >= end) continue;
        const float px = start + 0.5f;
        // Computed afresh for each row and then advanced by additions, so rounding errors do not
        // carry over from one row to the next.
        float wa = ea.At(px, py), wb = eb.At(px, py), wc = ec.At(px, py);
        float z = depth[0] + depth[1] * px + depth[2] * py;
        uint32_t* pixels = frame_->row(y);
        float* depths = frame_->depthRow(y);
        if (flat && !blend) {
            for (int x = start; x < end; ++x) {
                // The comparison is strict, so at equal depth the surface drawn first stays.
                if (wa >= 0 && wb >= 0 && wc >= 0 && z > depths[x]) {
                    pixels[x] = flatColour;
                    depths[x] = z;
                }
                wa += ea.stepX;
                wb += eb.stepX;
                wc += ec.stepX;
                z += depth[1];
            }
            continue;
        }
        float r = red[0] + red[1] * px + red[2] * py;
        float g = green[0] + green[1] * px + green[2] * py;
        float bl = blue[0] + blue[1] * px + blue[2] * py;
        for (int x = start; x < end; ++x) {
            if (wa >= 0 && wb >= 0 && wc >= 0 && z > depths[x]) {
                const uint32_t colour = 0xff000000u | (uint32_t{Channel(r)} << 16) | (uint32_t{Channel(g)} << 8) | Channel(bl);
                if (blend) {
                    const uint32_t under = pixels[x];
                    auto mix = [&](int shift) {
                        const uint32_t s = (colour >> shift) & 0xff, d = (under >> shift) & 0xff;
                        // At alpha 0.5, a source of 200 over 100 gives (200 * 128 + 100 * 128) >>
                        // 8 = 150. Blended pixels leave the depth alone, so what lies behind them
                        // but is drawn later is not hidden.
                        return ((s * alpha256 + d * (256 - alpha256)) >> 8) << shift;
                    };
                    pixels[x] = 0xff000000u | mix(16) | mix(8) | mix(0);
                } else {
                    pixels[x] = colour;
                    depths[x] = z;
                }
            }
            // These steps run for rejected pixels too, or the values would no longer belong to
            // pixel x.
            wa += ea.stepX;
            wb += eb.stepX;
            wc += ec.stepX;
            z += depth[1];
            r += red[1];
            g += green[1];
            bl += blue[1];
        }
    }
}

}  // namespace render
