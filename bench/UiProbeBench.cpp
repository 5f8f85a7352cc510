// The UI probe of a full screen, as a script that probes every frame pays it: the game
// scene in play (its canvas, and the world's objects the canvas search walks past) with
// a dozen open panels on top, each with a title, a picture, four labelled buttons and a
// toggle, and a scroll view of forty rows: about two hundred and fifty listed objects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "core/GameManager.h"
#include "economy/DataMgr.h"
#include "economy/PropCtrl.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/UiProbe.h"
#include "scenes/SceneCatalog.h"

namespace {

struct FullScreen {
    FullScreen() {
        engine::Application::SetPersistentDataPath(folder);
        engine.SetStore(std::make_unique<engine::KeyValueStore>(folder / "store.sqlite"));
        if (DataMgr::s_LevelDataList.empty()) DataMgr::Init();
        scenes::RegisterScenes(engine);
        engine::Random::InitState(1);
        PropCtrl::InitData();
        engine.LoadSceneNow(scenes::kGameScene);
        engine.Step();
        GameManager::instance->StartGame();
        for (int i = 0; i < 30; ++i) engine.Step();

        engine::GameObject* canvas = nullptr;
        for (engine::Canvas* found : engine::Canvas::InDrawOrder(engine)) canvas = &found->gameObject();
        for (int p = 0; p < 12; ++p) {
            engine::GameObject& panel = Box("Panel " + std::to_string(p), *canvas, {40.0f + p * 10, 200, 1000, 1500});
            Box("Backdrop", panel, {0, 0, 1000, 1500}).AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};
            Label(panel, "Title", {0, 1300, 1000, 150}, "Panel");
            Box("Picture", panel, {300, 900, 400, 400}).AddComponent<engine::Image>();
            for (int b = 0; b < 4; ++b) {
                engine::GameObject& button =
                    Box("Button " + std::to_string(b), panel, {100, 100.0f + b * 180, 800, 160});
                button.AddComponent<engine::Image>();
                button.AddComponent<engine::Button>();
                Label(button, "Label", {0, 0, 800, 160}, "Choose");
            }
            Box("Switch", panel, {850, 1300, 120, 120}).AddComponent<engine::Toggle>();
        }
        engine::GameObject& view = Box("List", *canvas, {100, 100, 880, 600});
        view.AddComponent<engine::ScrollRect>();
        for (int r = 0; r < 40; ++r) Label(view, "Row " + std::to_string(r), {0, 560.0f - r * 80, 880, 80}, "Row");
    }
    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Rect rect) {
        engine::GameObject& object = engine.CreateObject(name, &parent.transform());
        auto& transform = object.AddComponent<engine::RectTransform>();
        transform.SetAnchors({0, 0}, {0, 0});
        transform.SetPivot({0, 0});
        transform.SetSizeDelta(rect.size());
        transform.SetAnchoredPosition(rect.min());
        return object;
    }
    void Label(engine::GameObject& parent, const std::string& name, engine::Rect rect, const std::string& text) {
        auto& label = Box(name, parent, rect).AddComponent<engine::Text>();
        label.text = text;
        label.fontSize = 48;
    }

    // Declared before the engine, so removed after the engine's store has closed.
    benchsupport::BenchFolder scratch{"lanesweep-bench-probe"};
    const std::filesystem::path& folder = scratch.path();
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
};

void BM_UiProbe(benchmark::State& state) {
    FullScreen screen;
    // One probe serves all iterations, as it would for a script that probes every frame.
    render::UiProbe probe;
    for (auto _ : state) {
        probe.Take(screen.engine);
        benchmark::DoNotOptimize(probe.entries().data());
    }
    state.counters["objects"] = static_cast<double>(probe.entries().size());
}
BENCHMARK(BM_UiProbe)->Unit(benchmark::kMicrosecond);

}  // namespace
