/*
 * Passes GameData's calls straight to the engine's key-value store, with keys, values and defaults
 * unchanged. Nothing is cached here, so a read shows what the engine's store gives at that moment.
 * Save is forwarded only when the caller asks; no setter calls it.
 */
#include "storage/EngineGameDataStore.h"

namespace storage {

bool EngineGameDataStore::HasKey(const std::string& key) const { return mStore.HasKey(key); }
void EngineGameDataStore::DeleteKey(const std::string& key) { mStore.DeleteKey(key); }
std::string EngineGameDataStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return mStore.GetString(key, defaultValue);
}
void EngineGameDataStore::SetString(const std::string& key, const std::string& value) { mStore.SetString(key, value); }
int32_t EngineGameDataStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return mStore.GetInt(key, defaultValue);
}
void EngineGameDataStore::SetInt(const std::string& key, int32_t value) { mStore.SetInt(key, value); }
float EngineGameDataStore::GetFloat(const std::string& key, float defaultValue) const {
    return mStore.GetFloat(key, defaultValue);
}
void EngineGameDataStore::SetFloat(const std::string& key, float value) { mStore.SetFloat(key, value); }
void EngineGameDataStore::Save() { mStore.Save(); }

}  // namespace storage
