// The cost of one pointer move over a full menu canvas: twelve panels of ten buttons,
// each button an image with a label, about 250 widgets over 400 objects of a level's
// world. BM_PointerMove goes through the engine's pointer input (raycast targets cached
// per canvas); BM_PointerMoveFullWalk finds its target as the input did before the
// cache: every object searched for canvases, each tree walked through a std::function,
// a dynamic_cast per component, on every move.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"

namespace {

struct MenuScene {
    engine::Engine engine;
    engine::PointerInput input{engine};

    MenuScene() {
        for (int i = 0; i < 400; ++i) engine.CreateObject("prop " + std::to_string(i));
        engine::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        for (int p = 0; p < 12; ++p) {
            engine::GameObject& panel = engine.CreateObject("panel " + std::to_string(p), &canvas.transform());
            Place(panel, {0, 0, 1080, 1920});
            panel.AddComponent<engine::Image>().raycastTarget = p == 0;  // the back panel takes stray presses
            for (int b = 0; b < 10; ++b) {
                engine::GameObject& button = engine.CreateObject("button", &panel.transform());
                Place(button,
                      {40.0f + 100.0f * static_cast<float>(b), 100.0f + 150.0f * static_cast<float>(p), 90, 120});
                button.AddComponent<engine::Image>();
                button.AddComponent<engine::Button>();
                engine::GameObject& label = engine.CreateObject("label", &button.transform());
                Place(label, {0, 0, 90, 40});
                label.AddComponent<engine::Text>().raycastTarget = false;
            }
        }
        engine.Step();
    }

    static void Place(engine::GameObject& object, engine::Rect rect) {
        auto& transform = object.AddComponent<engine::RectTransform>();
        transform.SetAnchors({0, 0}, {0, 0});
        transform.SetPivot({0, 0});
        transform.SetSizeDelta(rect.size());
        transform.SetAnchoredPosition(rect.min());
    }
};

// A finger held down and moved about, one move a frame, as a drag is.
void BM_PointerMove(benchmark::State& state) {
    MenuScene scene;
    scene.input.PointerDown(0, {540, 960});
    scene.engine.Step();
    float x = 100;
    for (auto _ : state) {
        x = x >= 1000 ? 100 : x + 7;
        benchmark::DoNotOptimize(scene.input.Raycast({x, 960}));
    }
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

engine::GameObject* RaycastByFullWalk(const engine::Engine& engine, engine::Vector2 position) {
    std::vector<engine::Widget*> widgets;
    for (engine::Canvas* canvas : engine::Canvas::InDrawOrder(engine)) {
        std::function<void(const engine::GameObject&)> visit = [&](const engine::GameObject& object) {
            if (!object.activeInHierarchy() || object.IsDestroyed()) return;
            if (&object != &canvas->gameObject() && object.GetComponent<engine::Canvas>()) return;
            for (engine::Widget* widget : object.GetComponents<engine::Widget>()) {
                if (widget->isActiveAndEnabled()) widgets.push_back(widget);
            }
            for (engine::Transform* child : object.transform().children()) visit(child->gameObject());
        };
        visit(canvas->gameObject());
    }
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        if ((*it)->CatchesPointerAt(position)) return &(*it)->gameObject();
    }
    return nullptr;
}

void BM_PointerMoveFullWalk(benchmark::State& state) {
    MenuScene scene;
    float x = 100;
    for (auto _ : state) {
        x = x >= 1000 ? 100 : x + 7;
        benchmark::DoNotOptimize(RaycastByFullWalk(scene.engine, {x, 960}));
    }
}
BENCHMARK(BM_PointerMoveFullWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
