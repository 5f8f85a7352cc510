/*
 * Gives tests a scratch folder and an engine at the game's own frame rate and fixed step, then
 * moves it on by frames, seconds or taps. The folder is declared before the engine, so it is
 * removed only after the engine is gone.
 */
#include "support/EngineFixture.h"

#include <unistd.h>

#include <random>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace testsupport {

TempFolder::TempFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("lanesweep-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

EngineTest::EngineTest() {
    engine::Application::SetPersistentDataPath(data.path());
    engine.SetTargetFrameRate(GameManager::kTargetFrameRate);
    engine.SetFixedDeltaTime(GameManager::kFixedStepSeconds);
}

void StepFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
}

void TapWidget(engine::Engine& engine, engine::PointerInput& pointer, const std::string& name) {
    engine::GameObject* object = engine.Find(name);
    ASSERT_NE(object, nullptr) << name;
    const auto* rect = object->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    const engine::Vector2 middle = rect->worldRect().center();
    pointer.PointerDown(0, middle);
    // The frame in between lets the press be seen before the release arrives.
    StepFrames(engine, 1);
    pointer.PointerUp(0, middle);
    StepFrames(engine, 1);
}

void StepSeconds(engine::Engine& engine, double seconds) {
    // The slack absorbs rounding: 30 frames of 1/60 s may sum to just under 0.5 and would
    // otherwise cost an extra frame.
    const double until = engine.frameTime() + seconds - 1e-9;
    while (engine.frameTime() < until) engine.Step();
}

void EngineTest::StepFrames(int frames) { testsupport::StepFrames(engine, frames); }

void EngineTest::StepSeconds(double seconds) { testsupport::StepSeconds(engine, seconds); }

}  // namespace testsupport
