#include "foundation/GameLogging.h"

#include <string>

#include "foundation/DebugHelper.h"
#include "foundation/DebugLogRing.h"
#include "foundation/Log.h"

namespace foundation {

engine::GameObject& EnableGameLogging(engine::Engine& engine) {
    Log::LOG_ENABLED = true;
    if (engine::GameObject* existing = engine.FindIncludingInactive(std::string(GAME_LOG_OBJECT_NAME))) {
        return *existing;
    }
    engine::GameObject& object = engine.CreateObject(std::string(GAME_LOG_OBJECT_NAME));
    object.MarkSurvivesSceneLoad();
    object.SetActive(false);  // so the settings below are in place before the Awakes
    // The ring first: it then also keeps DebugHelper's own start-up lines.
    DebugLogRing& ring = object.AddComponent<DebugLogRing>();
    object.AddComponent<DebugHelper>().IsSameFile = GAME_LOG_SAME_FILE;
    object.SetActive(true);
    Log::printc("Game log ring:", ring.ring() ? ring.ring()->FilePath().string() : std::string("none"));
    return object;
}

}  // namespace foundation
