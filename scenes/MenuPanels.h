#pragma once
// The scene data of the main menu and the panels around play: each builder makes its
// panel under the canvas and wires it to the level flow controller or the menu.
namespace engine {
class GameObject;
}

class GameManager;
class MainMenu;

namespace scenes {

inline constexpr const char* kMenuPanelName = "Menu Panel";
inline constexpr const char* kMenuContentName = "Menu Content";
inline constexpr const char* kSettingButtonName = "Setting Button";
inline constexpr const char* kSkinButtonName = "Skin Button";
inline constexpr const char* kSkinPanelName = "Skin Panel";
inline constexpr const char* kSettingPanelName = "Setting Panel";
inline constexpr const char* kHelpPanelName = "Help Panel";
inline constexpr const char* kTiliPanelName = "Tili Panel";
inline constexpr const char* kRatingPanelName = "Rating Panel";
inline constexpr const char* kUnlockPanelName = "Unlock Panel";
inline constexpr const char* kHelpCloseButtonName = "Help Close Button";
inline constexpr const char* kRatingCloseButtonName = "Rating Close Button";
inline constexpr const char* kTiliVideoButtonName = "Tili Video Button";
inline constexpr const char* kShopPanelName = "Shop Panel";
inline constexpr const char* kShopManagerName = "Shop Manager";
inline constexpr const char* kShopHolderName = "Shop Skin";
inline constexpr const char* kShopMoneyTextName = "Shop Money Text";
inline constexpr const char* kShopCloseButtonName = "Shop Close Button";
inline constexpr const char* kShopButtonName = "Shop Button";
inline constexpr const char* kShopStartLineButtonName = "Shop Button 2";

// The menu overlay (entrances, stamina bar, title and hint); it lets drags through to
// the touch area below wherever no entrance is.
MainMenu& BuildMainMenuPanel(engine::GameObject& canvas, GameManager& game);
// The panels the menu opens, built above everything else on the canvas.
void BuildHelpPanel(engine::GameObject& canvas, MainMenu& menu);
void BuildSettingPanel(engine::GameObject& canvas, MainMenu& menu);
void BuildSkinPanel(engine::GameObject& canvas, MainMenu& menu);
// The panels the level flow opens.
void BuildTiliPanel(engine::GameObject& canvas, GameManager& game);
void BuildRatingPanel(engine::GameObject& canvas, GameManager& game);
void BuildUnlockPanel(engine::GameObject& canvas, GameManager& game);
// The score shop, its manager and its entrances (in the menu and at the start line).
void BuildShopPanel(engine::GameObject& canvas, GameManager& game);

}  // namespace scenes
