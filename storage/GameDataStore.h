#pragma once
// The persistent key-value store as GameData sees it: string keys to 32-bit integers,
// floats and strings. The engine's store is bound through EngineGameDataStore; tests
// may bind their own.
#include <cstdint>
#include <string>

namespace storage {

class GameDataStore {
public:
    virtual ~GameDataStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void Save() = 0;
};

}  // namespace storage
