#pragma once
// The cross-promotion widget in the main menu's slot: the advert's picture (or its
// video's frames) as a tappable icon with the app's name and slogan under it, and the
// small dialog that confirms an install.
namespace engine {
class GameObject;
}

class CrossPromotionWidget;

namespace scenes {

inline constexpr const char* kCrossPromotionIconName = "Cross Promotion Icon";

// Builds the widget inside `slot` (its rectangle sets the widget's size).
CrossPromotionWidget& BuildCrossPromotionWidget(engine::GameObject& slot);

}  // namespace scenes
