/*
 * Turns each active BlobShadow into a fan of flat triangles, worked out afresh from its transform
 * on each call. Height above groundHeight sets the strength and the world scale sets the radius;
 * the triangles go straight to the WorldRenderer, and what stays here is the count that drawn()
 * reports.
 */
#include "platform/render/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/BlobShadow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/WorldRenderer.h"

namespace render {

using engine::Vector3;

void ShadowPass::Draw(const engine::Engine& engine, WorldRenderer& world) {
    drawn_ = 0;
    constexpr engine::Color kShade{0, 0, 0, 1};
    for (const engine::BlobShadow* shadow : engine.FindObjectsOfType<engine::BlobShadow>()) {
        if (!shadow->isActiveAndEnabled()) continue;
        const Vector3 at = shadow->transform().position();
        const float height = at.y - shadow->groundHeight;
        // An object sunk by up to 0.05 keeps its shadow. The negated test turns away a NaN
        // fadeHeight as well as zero, which the next line divides by.
        if (height < -0.05f || !(shadow->fadeHeight > 0)) continue;
        // With strength 0.5, fadeHeight 4 and height 1 this is 0.375, so the core is drawn at
        // 0.225 and the rim at 0.1125.
        const float strength = std::clamp(shadow->strength * (1 - height / shadow->fadeHeight), 0.0f, 1.0f);
        if (!(strength > 0.01f)) continue;
        const Vector3 scale = shadow->transform().lossyScale();
        const float radius = shadow->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
        const Vector3 centre{at.x, shadow->groundHeight + kLift, at.z};
        auto rim = [&](int i, float r) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
            return centre + Vector3{std::cos(angle) * r, 0, std::sin(angle) * r};
        };
        for (int i = 0; i < kSegments; ++i) {
            world.DrawWorldTriangle(centre, rim(i, radius), rim(i + 1, radius), kShade, strength * 0.6f);
            // The rim: a fainter ring around the core softens the edge.
            const Vector3 a = rim(i, radius), b = rim(i + 1, radius);
            const Vector3 c = rim(i + 1, radius * kRimScale), d = rim(i, radius * kRimScale);
            world.DrawWorldTriangle(a, b, c, kShade, strength * 0.3f);
            world.DrawWorldTriangle(a, c, d, kShade, strength * 0.3f);
        }
        ++drawn_;
    }
}

}  // namespace render
