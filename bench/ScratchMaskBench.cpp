// The cost of a scratch mask changed every frame on a drawn 840 x 840 mask: the game's
// clearing of one disc of a drag (ScratchCover) against a plain loop over the same
// texels of a bare RGBA buffer, and the frame with its upload, as the changed region
// alone or as the whole texture, sent to the GPU (Mesa's software driver here).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "luckydraw/ScratchCover.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/GlContext.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr int kSide = 840;
constexpr int kRadius = 90;

// A drag across the mask, row after row: the centre of the disc of frame `step`.
void DragPoint(int step, int& x, int& y) {
    x = 100 + (step * 37) % (kSide - 200);
    y = 100 + (step * 37 / (kSide - 200) * 60) % (kSide - 200);
}

// A mask the renderer has drawn once, so clears write its texels in place. The cache
// needs a current GL context.
ScratchCover DrawnCover(render::TextureCache& cache) {
    ScratchCover cover(kSide, kSide);
    cover.texture()->UploadPending();
    cache.Get(*cover.texture());
    return cover;
}

void BM_ScratchMaskClear(benchmark::State& state) {
    const auto context = render::GlContext::Headless();
    render::TextureCache cache;
    ScratchCover cover = DrawnCover(cache);
    int step = 0, cleared = 0;
    for (auto _ : state) {
        int x = 0, y = 0;
        DragPoint(step++, x, y);
        engine::TexelRect changed;
        cleared += cover.ClearDisc(x, y, kRadius, changed);
    }
    benchmark::DoNotOptimize(cleared);
}
BENCHMARK(BM_ScratchMaskClear)->Unit(benchmark::kMicrosecond);

// The same disc over a bare buffer of RGBA texels: read the alpha, clear it, count.
void BM_ScratchMaskClearPlainLoop(benchmark::State& state) {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4, 255);
    int step = 0, cleared = 0;
    for (auto _ : state) {
        int cx = 0, cy = 0;
        DragPoint(step++, cx, cy);
        for (int x = cx - kRadius; x <= cx + kRadius; ++x) {
            const int dx = x - cx;
            const int h = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(kRadius * kRadius - dx * dx))));
            for (int y = cy - h; y <= cy + h; ++y) {
                uint8_t& alpha = rgba[(static_cast<size_t>(y) * kSide + x) * 4 + 3];
                if (alpha == 0) continue;
                alpha = 0;
                ++cleared;
            }
        }
        benchmark::DoNotOptimize(rgba.data());
    }
    benchmark::DoNotOptimize(cleared);
}
BENCHMARK(BM_ScratchMaskClearPlainLoop)->Unit(benchmark::kMicrosecond);

void MaskFrames(benchmark::State& state, bool regionOnly) {
    const auto context = render::GlContext::Headless();
    render::TextureCache cache;
    ScratchCover cover = DrawnCover(cache);
    int step = 0;
    for (auto _ : state) {
        int x = 0, y = 0;
        DragPoint(step++, x, y);
        engine::TexelRect changed;
        cover.ClearDisc(x, y, kRadius, changed);
        if (regionOnly) {
            cover.Upload(changed);
        } else {
            cover.texture()->Apply();
        }
        benchmark::DoNotOptimize(cache.Get(*cover.texture()));
    }
}

void BM_ScratchMaskFrameRegion(benchmark::State& state) { MaskFrames(state, true); }
void BM_ScratchMaskFrameWhole(benchmark::State& state) { MaskFrames(state, false); }
BENCHMARK(BM_ScratchMaskFrameRegion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScratchMaskFrameWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
