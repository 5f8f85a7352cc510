#pragma once
// The scratch-card page of the lucky-draw scene: the list of today's cards with the
// countdown tile, the open card with its 3 x 3 grid under the scratch mask, the close
// button, and the unlock panel that offers three more cards for a video.
namespace engine {
class GameObject;
}

class GGKPanel;

namespace scenes {

inline constexpr const char* kScratchPageName = "Scratch Cards Page";
inline constexpr const char* kScratchCloseButtonName = "Scratch Close Button";
inline constexpr const char* kScratchMaskName = "Scratch Mask";
inline constexpr const char* kScratchUnlockButtonName = "Scratch Unlock Button";
inline constexpr const char* kScratchThanksButtonName = "Scratch Thanks Button";
// List card k is the object "Card " + k.
inline constexpr const char* kScratchListCardPrefix = "Card ";

GGKPanel& BuildScratchCardsPage(engine::GameObject& parent);

}  // namespace scenes
