#pragma once
// The game scene "Game": the level flow controller, the road generator and theme, the
// vehicle and its camera rig, sound and music, and the canvas.
namespace engine {
class Engine;
}

namespace scenes {

inline constexpr const char* kPlayerName = "Player";
inline constexpr const char* kCameraRigName = "Camera Rig";
inline constexpr const char* kGameManagerName = "GameManager";
inline constexpr const char* kMusicName = "Music";

void BuildGameScene(engine::Engine& engine);

}  // namespace scenes
