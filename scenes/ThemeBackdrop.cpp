/*
 * Repaints the world whenever the background image gets another sprite. LateUpdate compares the
 * sprite with the last one seen, finds the matching look and passes it to the scenery, cameras,
 * ground and props. Code that changes the theme therefore only has to set the picture.
 */
#include "scenes/ThemeBackdrop.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Material.h"
#include "scenes/SceneAssets.h"
#include "scenes/ThemedScenery.h"

namespace scenes {

void ThemeBackdrop::LateUpdate() {
    if (!background) return;
    const engine::Sprite* picture = background->sprite.get();
    if (picture == shown_) return;
    // Stored before the search, so a picture with no look is searched for once, not every frame,
    // and the previous look stays on.
    shown_ = picture;
    for (const BackdropLook& look : looks) {
        if (look.picture.get() != picture) continue;
        // Points into looks, so that vector must not be changed once a look is on show.
        shownLook_ = &look;
        for (ThemedScenery* scenery : gameObject().engine().FindObjectsOfType<ThemedScenery>()) scenery->Show(look);
        for (const engine::Handle<engine::Camera>& camera : cameras) {
            if (!camera) continue;
            camera->clearColor = look.horizon;
            camera->skyColor = look.sky;
        }
        if (ground) ground->SetColor(look.ground);
        for (size_t i = 0; i < props.size() && i < look.propColors.size(); ++i) {
            if (props[i]) props[i]->SetColor(look.propColors[i]);
        }
        return;
    }
}

ThemeBackdrop& AddThemeBackdrop(engine::GameObject& background, engine::GameObject& cameraRig) {
    const SceneAssets& art = Assets();
    auto& backdrop = background.AddComponent<ThemeBackdrop>();
    backdrop.background = background.GetComponent<engine::Image>();
    backdrop.looks = art.backdropLooks;
    // The true argument brings in inactive cameras too.
    for (engine::Camera* camera : cameraRig.GetComponentsInChildren<engine::Camera>(true))
        backdrop.cameras.emplace_back(camera);
    backdrop.ground = art.ground;
    backdrop.props = art.themedProps;
    return backdrop;
}

}  // namespace scenes
