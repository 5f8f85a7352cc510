#pragma once
// Scene data of the one-line message popup (MessageCtrl): a card above everything else
// on the canvas with its text and a close control, hidden until a message shows.
namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr const char* kMessageCloseButtonName = "Message Close Button";

void BuildMessagePopup(engine::GameObject& canvas);

}  // namespace scenes
