#include "scenes/SceneCatalog.h"

#include "platform/engine/Engine.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kGameScene, kGameSceneIndex, [](engine::Engine&) {});
    engine.RegisterScene(kLuckyDrawScene, kLuckyDrawSceneIndex, [](engine::Engine&) {});
}

}  // namespace scenes
