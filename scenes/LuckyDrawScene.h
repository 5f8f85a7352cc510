#pragma once
// The lucky-draw scene: the menu with its three game tabs along the bottom, the home
// button back to the game, and one page per game.
namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kLuckyDrawCanvasName = "LD Canvas";
inline constexpr const char* kLuckyDrawHomeButtonName = "Home Button";

void BuildLuckyDrawScene(engine::Engine& engine);

}  // namespace scenes
