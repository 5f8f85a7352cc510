// The cost of drawing one off-screen 540 x 960 frame of the lucky-draw scene mid-play,
// to set beside BM_RenderFrame (the game scene): the prize wheel turning (a 1440-unit
// face and twenty sectors drawn turned), and the slot machine's reels scrolling behind
// their windows. Both with the scene's money panel, tabs and labels.
#include <benchmark/benchmark.h>
#include <time.h>

#include <filesystem>
#include <memory>

#include "BenchFolder.h"
#include "economy/JsonDataMgr.h"
#include "economy/LDDataCtrl.h"
#include "luckydraw/LuckyDrawCtrl.h"
#include "luckydraw/LuckyDrawMenu.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/render/Renderer.h"
#include "scenes/LuckyDrawPanels.h"
#include "scenes/LuckyDrawScene.h"
#include "scenes/SceneCatalog.h"

namespace {

struct LuckyDrawPlay {
    explicit LuckyDrawPlay(int page, const char* spinButton) {
        engine::Application::SetPersistentDataPath(folder);
        engine.SetStore(std::make_unique<engine::KeyValueStore>(folder / "store.sqlite"));
        engine::Random::InitState(1);
        JsonDataMgr::Init();
        LDDataCtrl::s_OnDayChecked = &LuckyDrawCtrl::Init;
        LDDataCtrl::InitData();
        engine.RegisterScene(scenes::kGameScene, scenes::kGameSceneIndex, [](engine::Engine&) {});
        engine.RegisterScene(scenes::kLuckyDrawScene, scenes::kLuckyDrawSceneIndex, scenes::BuildLuckyDrawScene);
        LuckyDrawMenu::sDeafultPage = page;
        engine.LoadSceneNow(scenes::kLuckyDrawScene);
        engine.Step();
        engine.Step();
        // A tap on the start button, then a second of play.
        const engine::Vector2 at = engine.Find(spinButton)->GetComponent<engine::RectTransform>()->worldRect().center();
        pointer.PointerDown(0, at);
        engine.Step();
        pointer.PointerUp(0, at);
        for (int i = 0; i < 60; ++i) engine.Step();
    }
    ~LuckyDrawPlay() {
        LuckyDrawCtrl::ResetStatics();
        LDDataCtrl::ResetStatics();
        JsonDataMgr::ResetStatics();
        LuckyDrawMenu::sDeafultPage = -1;
    }

    // Declared before the engine, so removed after the engine's store has closed.
    benchsupport::BenchFolder scratch{"lanesweep-bench-luckydraw"};
    const std::filesystem::path& folder = scratch.path();
    engine::Engine engine;
    engine::PointerInput pointer{engine};
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Width and height of the frame, drawn and kept on the GPU as a window shows it. The
// counter main_thread_cpu_ms is what the game's thread spends on a frame (its CPU clock,
// the driver's threads apart).
void RenderLuckyDraw(benchmark::State& state, int page, const char* spinButton) {
    LuckyDrawPlay scene(page, spinButton);
    render::Renderer renderer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    renderer.Draw(scene.engine);  // lays the texts out once, as a running game would have
    double cpu = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        renderer.Render(scene.engine);
        renderer.Finish();
        cpu += ThreadCpuMs() - start;
    }
    state.counters["widgets"] = renderer.uiStats().widgets;
    state.counters["draw_calls"] = renderer.drawCalls();
    state.counters["main_thread_cpu_ms"] = cpu / static_cast<double>(state.iterations());
}

void BM_RenderFrameLuckyDrawWheel(benchmark::State& state) { RenderLuckyDraw(state, 1, scenes::kWheelSpinButtonName); }
BENCHMARK(BM_RenderFrameLuckyDrawWheel)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RenderFrameLuckyDrawSlot(benchmark::State& state) { RenderLuckyDraw(state, 0, scenes::kSlotSpinButtonName); }
BENCHMARK(BM_RenderFrameLuckyDrawSlot)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
