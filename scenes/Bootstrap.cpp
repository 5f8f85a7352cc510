/*
 * Creates the named bootstrap object and attaches GameMain; each call adds another.
 */
#include "scenes/Bootstrap.h"

#include "core/GameMain.h"
#include "platform/engine/Engine.h"

namespace scenes {

void AddBootstrap(engine::Engine& engine) { engine.CreateObject(kBootstrapObject).AddComponent<GameMain>(); }

}  // namespace scenes
