#include "scenes/SceneCatalog.h"

#include "platform/engine/Engine.h"
#include "scenes/Bootstrap.h"
#include "scenes/GameScene.h"
#include "scenes/LuckyDrawScene.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
    // The bootstrap comes first: it loads the tables and the progress the rest reads.
    engine.RegisterScene(kGameScene, kGameSceneIndex, [](engine::Engine& game) {
        AddBootstrap(game);
        BuildGameScene(game);
    });
    engine.RegisterScene(kLuckyDrawScene, kLuckyDrawSceneIndex,
                         [](engine::Engine& luckyDraw) { BuildLuckyDrawScene(luckyDraw); });
}

void RegisterPlayScenes(engine::Engine& engine) {
    engine.RegisterScene(kGameScene, kGameSceneIndex, BuildGameScene);
    engine.RegisterScene(kLuckyDrawScene, kLuckyDrawSceneIndex, [](engine::Engine&) {});
}

}  // namespace scenes
