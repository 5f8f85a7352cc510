#pragma once
// The world around the road follows the level's theme: the level theme picks one
// background picture per level, and this gives the cameras the sky of that picture,
// the ground beside the road its colour and the props theirs.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Material;
struct Mesh;
class Sprite;
}  // namespace engine

namespace scenes {

struct BackdropLook {
    std::shared_ptr<engine::Sprite> picture;  // the theme's background picture
    engine::Color horizon;
    engine::Color sky;
    engine::Color ground;
    // The props' colours, one for each of SceneAssets::themedProps, chosen to stand out
    // from this theme's road and ground.
    std::vector<engine::Color> propColors;
    // The models standing in the fields (ThemedScenery).
    std::vector<std::shared_ptr<const engine::Mesh>> scenery;
};

class ThemeBackdrop : public engine::Component {
public:
    engine::Handle<engine::Image> background;  // the picture the level theme sets
    std::vector<BackdropLook> looks;
    std::vector<engine::Handle<engine::Camera>> cameras;
    std::shared_ptr<engine::Material> ground;
    std::vector<std::shared_ptr<engine::Material>> props;  // painted with a look's propColors

    // The theme changes at a level's start and when a level is won; the new look is on
    // before the frame is drawn.
    void LateUpdate() override;
    // The look on show, or null before the first.
    const BackdropLook* shownLook() const { return shownLook_; }

private:
    const engine::Sprite* shown_ = nullptr;
    const BackdropLook* shownLook_ = nullptr;
};

// Puts the backdrop on the background object, for every camera under the rig.
ThemeBackdrop& AddThemeBackdrop(engine::GameObject& background, engine::GameObject& cameraRig);

}  // namespace scenes
