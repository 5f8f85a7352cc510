// The cost of a scratch mask changed every frame: one disc of a drag cleared in an
// 840 x 840 mask, uploaded and made drawable again, as the changed region alone or as
// the whole texture, sent to the GPU (Mesa's software driver here).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Texture2D.h"
#include "platform/render/GlContext.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr int kSide = 840;
constexpr int kRadius = 90;

engine::TexelRect ClearDisc(engine::Texture2D& mask, int cx, int cy) {
    for (int dx = -kRadius; dx <= kRadius; ++dx) {
        const int h = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kRadius * kRadius - dx * dx))));
        for (int dy = -h; dy <= h; ++dy) mask.SetPixel(cx + dx, cy + dy, {0, 0, 0, 0});
    }
    return {cx - kRadius, cy - kRadius, 2 * kRadius + 1, 2 * kRadius + 1};
}

void MaskFrames(benchmark::State& state, bool regionOnly) {
    engine::Texture2D mask(kSide, kSide, engine::TextureFormat::RGBA32);
    mask.SetPixels(std::vector<engine::Color32>(static_cast<size_t>(kSide) * kSide, {0, 0, 0, 255}));
    mask.Apply();
    const auto context = render::GlContext::Headless();
    render::TextureCache cache;
    cache.Get(mask);
    int step = 0;
    for (auto _ : state) {
        // A drag across the mask, row after row.
        const int cx = 100 + (step * 37) % (kSide - 200), cy = 100 + (step * 37 / (kSide - 200) * 60) % (kSide - 200);
        ++step;
        const engine::TexelRect changed = ClearDisc(mask, cx, cy);
        if (regionOnly) {
            mask.ApplyRegion(changed);
        } else {
            mask.Apply();
        }
        benchmark::DoNotOptimize(cache.Get(mask));
    }
}

void BM_ScratchMaskFrameRegion(benchmark::State& state) { MaskFrames(state, true); }
void BM_ScratchMaskFrameWhole(benchmark::State& state) { MaskFrames(state, false); }
BENCHMARK(BM_ScratchMaskFrameRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScratchMaskFrameWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
