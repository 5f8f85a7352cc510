#pragma once
// Common set-up for the drawing tests: an engine with a camera, primitive shapes in a
// colour, widgets placed by their rectangle on the reference canvas, and a renderer
// that draws the scene off-screen for the test to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/RectTransform.h"
#include "platform/render/FrameBuffer.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"
#include "support/UiBuilders.h"

namespace rendertest {

inline constexpr engine::Color kRed{0.9f, 0.1f, 0.1f, 1};
inline constexpr engine::Color kBlue{0.1f, 0.2f, 0.9f, 1};

class RenderTest : public testsupport::EngineTest {
protected:
    // The main camera at `position`, looking along +z unless turned.
    engine::Camera& MakeCamera(engine::Vector3 position = {0, 0, -10}, engine::Vector3 euler = {0, 0, 0}) {
        engine::GameObject& rig = engine.CreateObject("Main Camera");
        rig.tag = engine::Camera::kMainCameraTag;
        rig.transform().SetPosition(position);
        rig.transform().SetEulerAngles(euler);
        engine::Camera& camera = rig.AddComponent<engine::Camera>();
        camera.clearColor = {0, 0, 0, 1};
        return camera;
    }

    engine::MeshRenderer& MakeShape(const std::string& name, engine::Vector3 position, engine::Vector3 scale,
                                    engine::Color color, engine::PrimitiveShape shape = engine::PrimitiveShape::Box) {
        engine::GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.shape = shape;
        renderer.material = std::make_shared<engine::Material>();
        renderer.material->SetColor(color);
        return renderer;
    }

    engine::GameObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        return testsupport::MakeCanvas(engine, name, sortOrder);
    }

    engine::GameObject& MakeBox(const std::string& name, engine::GameObject& parent, engine::Rect onCanvas) {
        return testsupport::MakeBox(engine, name, parent, onCanvas);
    }

    template <class T>
    T& MakeWidget(const std::string& name, engine::GameObject& parent, engine::Rect onCanvas) {
        return MakeBox(name, parent, onCanvas).AddComponent<T>();
    }

    const render::FrameBuffer& Draw(int width = 540, int height = 960) {
        if (!renderer || renderer->width() != width || renderer->height() != height) {
            renderer = std::make_unique<render::Renderer>(width, height);
        }
        return renderer->Draw(engine);
    }

    // The frame pixel at the centre of a reference-screen point, for a frame of the
    // reference shape (a scale without bars).
    engine::Color32 PixelAtReference(const render::FrameBuffer& frame, engine::Vector2 reference) const {
        const float scale = frame.width() / engine::Canvas::kReferenceWidth;
        return frame.PixelAt(static_cast<int>(reference.x * scale),
                             static_cast<int>((engine::Canvas::kReferenceHeight - reference.y) * scale));
    }

    static bool Reddish(engine::Color32 c) { return c.r > 100 && c.r > 2 * c.b && c.r > 2 * c.g; }
    static bool Bluish(engine::Color32 c) { return c.b > 100 && c.b > 2 * c.r; }
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }

    // Pixels of the frame inside [x0, x1) x [y0, y1) that pass the test.
    template <class Test>
    static int Count(const render::FrameBuffer& frame, int x0, int y0, int x1, int y1, Test test) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += test(frame.PixelAt(x, y)) ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<render::Renderer> renderer;
};

}  // namespace rendertest
