#include "scenes/SceneCatalog.h"

#include "platform/engine/Engine.h"
#include "scenes/Bootstrap.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kGameScene, kGameSceneIndex, [](engine::Engine& game) { AddBootstrap(game); });
    engine.RegisterScene(kLuckyDrawScene, kLuckyDrawSceneIndex, [](engine::Engine&) {});
}

}  // namespace scenes
