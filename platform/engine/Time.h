#pragma once
// Game time of the current engine, read the way game code reads its clock.
#include "platform/engine/Engine.h"

namespace engine {

struct Time {
    static double time() { return Engine::Current().time(); }
    static float deltaTime() { return static_cast<float>(Engine::Current().deltaTime()); }
    static float fixedDeltaTime() { return static_cast<float>(Engine::Current().fixedDeltaTime()); }
    static float unscaledDeltaTime() { return static_cast<float>(Engine::Current().unscaledDeltaTime()); }
    static uint64_t frameCount() { return Engine::Current().frameCount(); }
    static float timeScale() { return static_cast<float>(Engine::Current().timeScale()); }
    static void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
    static double realtimeSinceStartup() { return Engine::Current().realtimeSinceStartup(); }
};

}  // namespace engine
