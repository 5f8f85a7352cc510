#pragma once
// The scenes of the game, registered with the engine by name and build index.
namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kGameScene = "Game";
inline constexpr int kGameSceneIndex = 0;
inline constexpr const char* kLuckyDrawScene = "LuckyDrawScene";
inline constexpr int kLuckyDrawSceneIndex = 1;

void RegisterScenes(engine::Engine& engine);
// The game scene without the start-up controller (nothing starts the host SDKs or loads
// the tables) and an empty lucky-draw scene: play alone, for tests and benchmarks.
void RegisterPlayScenes(engine::Engine& engine);

}  // namespace scenes
