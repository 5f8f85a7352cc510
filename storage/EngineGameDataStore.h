/*
 * Adapts the engine's store to the GameDataStore interface, so that GameData depends on the
 * interface and not on the engine's type.
 */
#pragma once
// GameData's view of the engine's persistent key-value store.
#include "platform/engine/KeyValueStore.h"
#include "storage/GameDataStore.h"

namespace storage {

class EngineGameDataStore : public GameDataStore {
public:
    explicit EngineGameDataStore(engine::KeyValueStore& store) : mStore(store) {}

    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override;
    void SetInt(const std::string& key, int32_t value) override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;
    void Save() override;

private:
    // Held by reference and not owned: the engine's store must outlive this object, and this
    // object must outlive its binding in GameData, which keeps a plain pointer.
    engine::KeyValueStore& mStore;
};

}  // namespace storage
