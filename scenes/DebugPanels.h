#pragma once
// The two cash-out debug panels as scene data, on a canvas of their own above the game
// that survives scene loads, each with a close control. Only `--debug-panel` builds them.
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

inline constexpr const char* kDebugPanelBonanza = "bonanza";
inline constexpr const char* kDebugPanelMain = "main";
inline constexpr const char* kDebugCanvasName = "Debug Canvas";
inline constexpr const char* kDebugCloseName = "Debug Close Button";

// `which` is kDebugPanelBonanza or kDebugPanelMain; anything else builds nothing (null).
engine::GameObject* BuildDebugPanel(engine::Engine& engine, const std::string& which);

}  // namespace scenes
