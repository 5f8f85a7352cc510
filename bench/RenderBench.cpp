// The cost of drawing one off-screen frame of a typical play scene on the GPU (Mesa's
// llvmpipe on machines without one; LP_NUM_THREADS sets its threads): a road with edges
// under a sky, four dozen props and the vehicle casting shadows, gates with their
// counters standing in the world, and a few lines of outlined interface text over
// panels and icons; 4x multisampled and read back.
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/PngEncoder.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Text.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/WorldCanvas.h"
#include "platform/render/Renderer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

using engine::Color;
using engine::Vector3;

// Builds one fixed play scene in code and times three jobs on it: drawing the frame, encoding its
// pixels as PNG with the engine's encoder, and encoding the same pixels with stb. Each benchmark
// makes its own scene and renderer ahead of its loop, so neither construction nor the first draw
// is timed. The scene's constructor fills an engine through small helpers, and the renderer then
// draws from that engine. Nothing here steps the engine, so iterations repeat the same work on the
// same content.
constexpr engine::PrimitiveShape kPropShapes[] = {engine::PrimitiveShape::Box, engine::PrimitiveShape::Cylinder,
                                                  engine::PrimitiveShape::Pyramid};

struct PlayScene {
    engine::Engine engine;

    PlayScene() {
        engine::GameObject& rig = engine.CreateObject("Main Camera");
        rig.tag = engine::Camera::kMainCameraTag;
        // The game's view: low behind the vehicle, the horizon and the sky in sight.
        rig.transform().SetPosition({0, 6.1f, -5.8f});
        rig.transform().SetEulerAngles({27.5f, 0, 0});
        auto& camera = rig.AddComponent<engine::Camera>();
        camera.fieldOfView = 75;
        camera.clearColor = {0.85f, 0.93f, 1, 1};
        camera.skyColor = {0.5f, 0.75f, 1, 1};

        // The ground only receives shadows, as in the game.
        for (engine::GameObject* ground : {&Shape("fields", {0, -1.1f, 400}, {800, 1, 1000}, {0.5f, 0.8f, 0.4f, 1}),
                                           &Shape("road", {0, -0.5f, 40}, {8, 1, 100}, {0.35f, 0.35f, 0.4f, 1})}) {
            ground->GetComponent<engine::MeshRenderer>()->castShadows = false;
        }
        Shape("left edge", {-4.25f, 0, 40}, {0.5f, 1, 100}, {0.95f, 0.95f, 0.95f, 1});
        Shape("right edge", {4.25f, 0, 40}, {0.5f, 1, 100}, {0.95f, 0.95f, 0.95f, 1});
        Shape("vehicle", {0, 0.6f, 0}, {2.4f, 1.2f, 1.6f}, {1, 0.8f, 0.1f, 1});
        const Color propColours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}};
        for (int i = 0; i < 48; ++i) {
            const float x = -3 + static_cast<float>(i % 8) * 0.85f;
            const float z = 4 + static_cast<float>(i / 8) * 1.2f;
            Shape("prop", {x, 0.3f, z}, {0.6f, 0.6f, 0.6f}, propColours[i % 3], kPropShapes[i % 3]);
        }
        for (float z : {15.0f, 35.0f, 55.0f}) {
            Shape("gate", {0, 1.5f, z}, {8, 0.4f, 0.4f}, {0.95f, 0.5f, 0.1f, 1});
            Shape("gate post", {-4, 0.75f, z}, {0.4f, 1.5f, 0.4f}, {0.95f, 0.5f, 0.1f, 1});
            Shape("gate post", {4, 0.75f, z}, {0.4f, 1.5f, 0.4f}, {0.95f, 0.5f, 0.1f, 1});
            Counter({0, 1.2f, z - 1.2f});
        }

        engine::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        Panel(canvas, {40, 1720, 1000, 160}, {0, 0, 0, 0.35f});
        Label(canvas, {60, 1730, 500, 140}, "Level 12", 72);
        Label(canvas, {560, 1730, 460, 140}, "$ 1,234.56", 64);
        Label(canvas, {0, 200, 1080, 120}, "Drag to steer", 56);
        for (float x : {60.0f, 900.0f}) {
            engine::GameObject& icon = engine.CreateObject("icon", &canvas.transform());
            Place(icon, {x, 1500, 128, 128});
            icon.AddComponent<engine::Image>().sprite = Icon();
        }
    }

    static std::shared_ptr<engine::Sprite> Icon() {
        // Made on the first call and kept for the whole run: both icons, and the scenes of later
        // benchmarks, share one sprite and one texture.
        static const auto icon = [] {
            auto texture = std::make_shared<engine::Texture2D>(64, 64);
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    // A disc of radius 30 about (32, 32), its rim left out: (61, 32) gives 841 and
                    // is inside, (62, 32) gives exactly 900 and is transparent.
                    const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900;
                    texture->SetPixel(x, y, inside ? engine::Color32{255, 200, 40, 255} : engine::Color32{0, 0, 0, 0});
                }
            }
            // Comes after the last SetPixel, so that the finished disc is what gets applied.
            texture->Apply();
            return std::make_shared<engine::Sprite>("icon", texture);
        }();
        return icon;
    }

    // A gate's count standing in the world on a dark backing.
    void Counter(Vector3 position) {
        engine::GameObject& holder = engine.CreateObject("counter");
        holder.transform().SetPosition(position);
        // The holder has no size of its own, so its children are placed about a single point: a
        // rectangle from -190 to 190 and -75 to 75 is centred on the counter's position.
        holder.AddComponent<engine::RectTransform>().SetSizeDelta({0, 0});
        holder.AddComponent<engine::WorldCanvas>();
        Panel(holder, {-190, -75, 380, 150}, {0.1f, 0.1f, 0.2f, 0.7f});
        Label(holder, {-190, -75, 380, 150}, "7/15", 110);
    }

    engine::GameObject& Shape(const std::string& name, Vector3 position, Vector3 scale, Color color,
                              engine::PrimitiveShape shape = engine::PrimitiveShape::Box) {
        engine::GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        // Each shape gets its own material, so setting its colour leaves the other shapes alone.
        renderer.material = std::make_shared<engine::Material>();
        renderer.material->SetColor(color);
        renderer.shape = shape;
        return object;
    }

    engine::RectTransform& Place(engine::GameObject& object, engine::Rect rect) {
        auto& transform = object.AddComponent<engine::RectTransform>();
        // With both anchors and the pivot at (0, 0), the size delta is the plain size and the
        // anchored position is the rectangle's lower corner, which lets callers pass ordinary
        // rectangles.
        transform.SetAnchors({0, 0}, {0, 0});
        transform.SetPivot({0, 0});
        transform.SetSizeDelta(rect.size());
        transform.SetAnchoredPosition(rect.min());
        return transform;
    }

    void Panel(engine::GameObject& canvas, engine::Rect rect, Color color) {
        engine::GameObject& object = engine.CreateObject("panel", &canvas.transform());
        Place(object, rect);
        object.AddComponent<engine::Image>().color = color;
    }

    void Label(engine::GameObject& canvas, engine::Rect rect, const std::string& text, int size) {
        engine::GameObject& object = engine.CreateObject("label", &canvas.transform());
        Place(object, rect);
        auto& label = object.AddComponent<engine::Text>();
        label.text = text;
        label.fontSize = size;
        label.color = Color::White();
        label.alignment = engine::TextAnchor::MiddleCenter;
        // Every label has an outline and a shadow, the gate counters included, so their cost is
        // part of each frame.
        label.outlineColor = {0.17f, 0.18f, 0.26f, 1};
        label.outlineWidth = 4;
        label.shadowColor = {0, 0, 0, 0.33f};
        label.shadowOffset = 6;
    }
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void Counters(benchmark::State& state, const render::Renderer& renderer) {
    state.counters["objects"] = renderer.worldStats().objects;
    state.counters["triangles"] = renderer.worldStats().triangles;
    state.counters["widgets"] = renderer.uiStats().widgets;
    state.counters["draw_calls"] = renderer.drawCalls();
}

// Width and height: a frame drawn and read back.
void BM_RenderFrame(benchmark::State& state) {
    PlayScene scene;
    render::Renderer renderer(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    renderer.Draw(scene.engine);  // compiles the shaders and lays the texts out once, as a running game would have
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer.Draw(scene.engine).row(480)[270]);
    }
    Counters(state, renderer);
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

// At the phone's own size, what the game's thread spends on a frame (its CPU clock,
// the driver's threads apart): on a machine with a GPU that is the frame's cost.
void BM_RenderFrame1080(benchmark::State& state) {
    PlayScene scene;
    render::Renderer renderer(1080, 1920);
    renderer.Draw(scene.engine);
    double cpu = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        renderer.Render(scene.engine);
        renderer.Finish();
        cpu += ThreadCpuMs() - start;
    }
    Counters(state, renderer);
    state.counters["main_thread_cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderFrame1080)->Unit(benchmark::kMillisecond)->UseRealTime();

// One drawn 540 x 960 frame as PNG bytes, as the frame writer encodes it.
void BM_PngEncodeFrame(benchmark::State& state) {
    PlayScene scene;
    render::Renderer renderer(540, 960);
    const std::vector<uint8_t> rgb = renderer.Draw(scene.engine).ToRgb();
    size_t bytes = 0;
    for (auto _ : state) bytes = engine::PngEncoder::Encode(rgb.data(), 540, 960).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncodeFrame)->Unit(benchmark::kMillisecond);

// The same frame through stb's writer at its defaults (level 8, every filter tried per
// row), the encoder the frame writer used before.
void BM_PngEncodeFrameStb(benchmark::State& state) {
    PlayScene scene;
    render::Renderer renderer(540, 960);
    const std::vector<uint8_t> rgb = renderer.Draw(scene.engine).ToRgb();
    size_t bytes = 0;
    // Captures nothing, so it converts to the plain function pointer stb takes; the running total
    // travels through the context pointer instead.
    const auto count = [](void* total, void*, int size) { *static_cast<size_t*>(total) += static_cast<size_t>(size); };
    for (auto _ : state) {
        // The callback adds to the total, so without this reset the counter would grow with the
        // number of iterations.
        bytes = 0;
        // The last argument is the row stride in bytes: 540 * 3 = 1620, rows packed without
        // padding.
        stbi_write_png_to_func(count, &bytes, 540, 960, 3, rgb.data(), 540 * 3);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncodeFrameStb)->Unit(benchmark::kMillisecond);

// stb's writer with the frame writer's own settings (level 1, the "up" filter on every
// row): the pair with BM_PngEncodeFrame that compares the encoders alone.
void BM_PngEncodeFrameStbSameSettings(benchmark::State& state) {
    PlayScene scene;
    render::Renderer renderer(540, 960);
    const std::vector<uint8_t> rgb = renderer.Draw(scene.engine).ToRgb();
    size_t bytes = 0;
    const auto count = [](void* total, void*, int size) { *static_cast<size_t*>(total) += static_cast<size_t>(size); };
    const int level = stbi_write_png_compression_level, filter = stbi_write_force_png_filter;
    stbi_write_png_compression_level = engine::PngEncoder::kCompressionLevel;
    stbi_write_force_png_filter = 2;  // up
    for (auto _ : state) {
        bytes = 0;
        stbi_write_png_to_func(count, &bytes, 540, 960, 3, rgb.data(), 540 * 3);
    }
    stbi_write_png_compression_level = level;
    stbi_write_force_png_filter = filter;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncodeFrameStbSameSettings)->Unit(benchmark::kMillisecond);

}  // namespace
