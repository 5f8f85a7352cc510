#include "scenes/SceneCatalog.h"

#include "platform/engine/Engine.h"
#include "scenes/GameScene.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kGameScene, kGameSceneIndex, BuildGameScene);
    engine.RegisterScene(kLuckyDrawScene, kLuckyDrawSceneIndex, [](engine::Engine&) {});
}

}  // namespace scenes
