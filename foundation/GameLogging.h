#pragma once
// Turns the game's debug log on for a run (the --log switch): Log lines are written,
// the console is copied into "Log.txt" in the persistent data folder for this run
// (DebugHelper), and kept across runs in the size-bounded ring "Log/GameLog.txt"
// (DebugLogRing). Both live on one object that survives scene loads.
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace foundation {

inline constexpr std::string_view GAME_LOG_OBJECT_NAME = "GameLog";
// Each run rewrites the one console copy; the ring keeps the runs before it.
inline constexpr bool GAME_LOG_SAME_FILE = true;

// Sets Log::LOG_ENABLED and makes the logging object, once per engine: a second call
// gives the object made by the first.
engine::GameObject& EnableGameLogging(engine::Engine& engine);

}  // namespace foundation
