#pragma once
// Typed access to the persistent key-value store: booleans, 64-bit integers as text,
// running maxima and sums, and JSON values kept as text under a key (parsed once and
// cached). The store is bound at start-up; using GameData unbound throws
// std::logic_error. Main thread only.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "storage/GameDataStore.h"

namespace storage {

class GameData {
public:
    static constexpr const char* ARRAY_VALUE_KEY = "value";
    static constexpr const char* EMPTY_ARRAY_TEXT = "{ \"value\" : [] }";
    static constexpr const char* EMPTY_OBJECT_TEXT = "{}";

    static GameData& Instance();
    static GameData& GetInstance() { return Instance(); }
    // Unbinds the store and forgets the cache.
    static void ResetStatics() { Instance().Bind(nullptr); }

    // Binds the store (nullptr unbinds); forgets the JSON cache.
    void Bind(GameDataStore* store);

    bool HasKey(const std::string& key) const;
    // Also forgets the key's cached JSON value.
    void DeleteKey(const std::string& key);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Also forgets the key's cached JSON value, which the new text replaces.
    void SetString(const std::string& key, const std::string& value);
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    void SetInt(const std::string& key, int32_t value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    void Save();

    // Stored as the integer 1 or 0; any integer but 0 reads as true.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    void SetBool(const std::string& key, bool value);
    // Stores `value` when the stored integer (0 when missing) is below it; gives the larger.
    int32_t MaxInt(const std::string& key, int32_t value);
    // Stores the integer (0 when missing) + `add` and gives it.
    int32_t AddInt(const std::string& key, int32_t add);
    // Stored as decimal text; a missing or unparsable value gives `defaultValue`.
    int64_t GetLong(const std::string& key, int64_t defaultValue = 0) const;
    void SetLong(const std::string& key, int64_t value);

    // The array under "value" of the JSON object stored at `key` ({ "value" : [] } when
    // missing). Stored text that is not such an object throws std::runtime_error.
    nlohmann::json& GetArray(const std::string& key);
    // The JSON object stored at `key` ({} when missing).
    nlohmann::json& GetJson(const std::string& key);
    // Writes the cached value of `key` back as text; nothing when it is not cached.
    void SaveJson(const std::string& key);

    // Element `index` of GetArray(key); a setter that changes it saves the key. An
    // index outside the array or an element of another type throws std::runtime_error.
    float GetFloatInArray(const std::string& key, size_t index);
    void SetFloatInArray(const std::string& key, size_t index, float value);
    int32_t GetIntInArray(const std::string& key, size_t index);
    void SetIntInArray(const std::string& key, size_t index, int32_t value);
    bool GetBoolInArray(const std::string& key, size_t index);
    void SetBoolInArray(const std::string& key, size_t index, bool value);
    std::string GetStringInArray(const std::string& key, size_t index);
    void SetStringInArray(const std::string& key, size_t index, const std::string& value);

    // Element `index` of the array obj[key].
    static const nlohmann::json& GetSubJsonInArray(const nlohmann::json& obj, const std::string& key, size_t index);

private:
    GameDataStore& Store() const;
    nlohmann::json& Cached(const std::string& key, const char* defaultText);
    nlohmann::json& Element(const std::string& key, size_t index);
    template <typename V>
    V ElementAs(const std::string& key, size_t index);
    template <typename V>
    void SetElement(const std::string& key, size_t index, const V& value);

    GameDataStore* mStore = nullptr;
    nlohmann::json mJson = nlohmann::json::object();
};

}  // namespace storage
