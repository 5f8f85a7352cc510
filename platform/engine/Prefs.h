/*
 * Static calls that forward to the store of whichever engine is current when the call is made.
 */
#pragma once
// The current engine's persistent store, read and written the way game code does:
// Prefs::GetInt("level", 1), Prefs::SetInt("level", 2), Prefs::Save() to flush.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace engine {

struct Prefs {
    // Looked up on each call and not kept, so a change of the current engine takes effect at once.
    // A reference held by a caller would go on naming the earlier store.
    static KeyValueStore& Store() { return Engine::Current().store(); }
    static int32_t GetInt(const std::string& key, int32_t fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(const std::string& key, float fallback = 0) { return Store().GetFloat(key, fallback); }
    // Returns a copy by value, so the caller's text does not change with later writes.
    static std::string GetString(const std::string& key, const std::string& fallback = "") {
        return Store().GetString(key, fallback);
    }
    static void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void Save() { Store().Save(); }
};

}  // namespace engine
