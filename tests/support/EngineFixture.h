#pragma once
// Common set-up for tests that run the real engine: a fresh engine with the game's
// frame rate and fixed step, a temporary data folder, and helpers to step time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PointerInput.h"
#include "platform/engine/Time.h"

namespace testsupport {

// A temporary folder removed when the test ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Steps whole frames; steps whole frames until at least `seconds` of game time passed.
void StepFrames(engine::Engine& engine, int frames);
void StepSeconds(engine::Engine& engine, double seconds);
// A click in the middle of the named widget, as a player makes it: down for a frame, up.
void TapWidget(engine::Engine& engine, engine::PointerInput& pointer, const std::string& name);

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    void StepFrames(int frames);
    // Steps whole frames until at least `seconds` of game time passed.
    void StepSeconds(double seconds);

    TempFolder data;
    engine::Engine engine;
};

}  // namespace testsupport
