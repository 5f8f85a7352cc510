#pragma once
// The first scene's bootstrap object, which carries the start-up controller.
namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kBootstrapObject = "GameMain";

void AddBootstrap(engine::Engine& engine);

}  // namespace scenes
