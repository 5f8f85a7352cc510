#include "storage/GameData.h"

#include "platform/engine/JsonText.h"

#include <charconv>
#include <stdexcept>

namespace storage {

GameData& GameData::Instance() {
    static GameData instance;
    return instance;
}

void GameData::Bind(GameDataStore* store) {
    mStore = store;
    // The cache belongs to the old store, so unsaved edits are lost and references from GetJson or
    // GetArray end here.
    mJson = nlohmann::json::object();
}

GameDataStore& GameData::Store() const {
    if (mStore == nullptr) throw std::logic_error("GameData has no key-value store bound");
    return *mStore;
}

bool GameData::HasKey(const std::string& key) const { return Store().HasKey(key); }

void GameData::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
    mJson.erase(key);
}

std::string GameData::GetString(const std::string& key, const std::string& defaultValue) const {
    return Store().GetString(key, defaultValue);
}

void GameData::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
    mJson.erase(key);
}

int32_t GameData::GetInt(const std::string& key, int32_t defaultValue) const {
    return Store().GetInt(key, defaultValue);
}
void GameData::SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
float GameData::GetFloat(const std::string& key, float defaultValue) const {
    return Store().GetFloat(key, defaultValue);
}
void GameData::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void GameData::Save() { Store().Save(); }

bool GameData::GetBool(const std::string& key, bool defaultValue) const {
    return Store().GetInt(key, defaultValue ? 1 : 0) != 0;
}

void GameData::SetBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }

int32_t GameData::MaxInt(const std::string& key, int32_t value) {
    // A missing key counts as 0, so MaxInt(key, -5) on it gives 0 and writes nothing.
    const int32_t stored = Store().GetInt(key, 0);
    if (stored >= value) return stored;
    Store().SetInt(key, value);
    return value;
}

int32_t GameData::AddInt(const std::string& key, int32_t add) {
    // Wraps like the platform's unchecked 32-bit arithmetic instead of overflowing.
    const auto sum = static_cast<int32_t>(static_cast<uint32_t>(Store().GetInt(key, 0)) + static_cast<uint32_t>(add));
    Store().SetInt(key, sum);
    return sum;
}

int64_t GameData::GetLong(const std::string& key, int64_t defaultValue) const {
    if (!Store().HasKey(key)) return defaultValue;
    const std::string text = Store().GetString(key, "");
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return defaultValue;
    const size_t last = text.find_last_not_of(" \t\r\n") + 1;
    // from_chars takes a minus sign but no plus sign or leading blanks, so both are stepped over:
    // for " +42 " the range parsed is just 42.
    if (text[first] == '+') ++first;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
    // The whole trimmed text must be a number: 12x stops before the x and gives the default, as
    // does a value beyond 64 bits.
    if (error != std::errc() || end != text.data() + last) return defaultValue;
    return value;
}

void GameData::SetLong(const std::string& key, int64_t value) { SetString(key, std::to_string(value)); }

nlohmann::json& GameData::Cached(const std::string& key, const char* defaultText) {
    if (auto it = mJson.find(key); it != mJson.end()) return *it;
    // A missing key is cached from the default text but not written; the store gains it only on
    // SaveJson.
    const std::string text = Store().HasKey(key) ? Store().GetString(key, "") : defaultText;
    nlohmann::json value;
    try {
        value = engine::JsonText::Parse(text);
    } catch (const engine::JsonTextError& e) {
        throw std::runtime_error("GameData key \"" + key + "\" holds text that is not JSON: " + e.what());
    }
    // Arrays also need an object at the top, because GetArray looks for them under its "value"
    // member.
    if (!value.is_object()) throw std::runtime_error("GameData key \"" + key + "\" holds JSON that is not an object");
    return mJson[key] = std::move(value);
}

nlohmann::json& GameData::GetJson(const std::string& key) { return Cached(key, EMPTY_OBJECT_TEXT); }

nlohmann::json& GameData::GetArray(const std::string& key) {
    nlohmann::json& object = Cached(key, EMPTY_ARRAY_TEXT);
    // Indexing a non-const object adds a missing member as null, which the next line turns into an
    // empty array: {"a":1} becomes {"a":1,"value":[]} in the cache.
    nlohmann::json& array = object[ARRAY_VALUE_KEY];
    if (array.is_null()) array = nlohmann::json::array();
    if (!array.is_array()) {
        throw std::runtime_error("GameData key \"" + key + "\" holds a \"value\" that is not an array");
    }
    return array;
}

void GameData::SaveJson(const std::string& key) {
    auto it = mJson.find(key);
    if (it == mJson.end()) return;
    Store().SetString(key, it->dump());
}

nlohmann::json& GameData::Element(const std::string& key, size_t index) {
    nlohmann::json& array = GetArray(key);
    if (index >= array.size()) {
        throw std::runtime_error("GameData key \"" + key + "\" has no element " + std::to_string(index) + " (size " +
                                 std::to_string(array.size()) + ")");
    }
    return array[index];
}

template <typename V>
V GameData::ElementAs(const std::string& key, size_t index) {
    const nlohmann::json& element = Element(key, index);
    try {
        // nlohmann converts between number types, so GetIntInArray reads 2.7 as 2, while a string
        // element throws and is reported with its key and index.
        return element.get<V>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("GameData key \"" + key + "\" element " + std::to_string(index) + ": " + e.what());
    }
}

template <typename V>
void GameData::SetElement(const std::string& key, size_t index, const V& value) {
    nlohmann::json& element = Element(key, index);
    const nlohmann::json replacement = value;
    // An equal value skips the write, and with it any edits made earlier through GetArray, which
    // still need SaveJson. Numbers compare by value, so setting 1 over a stored 1.0 changes
    // nothing.
    if (element == replacement) return;
    element = replacement;
    SaveJson(key);
}

float GameData::GetFloatInArray(const std::string& key, size_t index) { return ElementAs<float>(key, index); }
void GameData::SetFloatInArray(const std::string& key, size_t index, float value) { SetElement(key, index, value); }
int32_t GameData::GetIntInArray(const std::string& key, size_t index) { return ElementAs<int32_t>(key, index); }
void GameData::SetIntInArray(const std::string& key, size_t index, int32_t value) { SetElement(key, index, value); }
bool GameData::GetBoolInArray(const std::string& key, size_t index) { return ElementAs<bool>(key, index); }
void GameData::SetBoolInArray(const std::string& key, size_t index, bool value) { SetElement(key, index, value); }
std::string GameData::GetStringInArray(const std::string& key, size_t index) {
    return ElementAs<std::string>(key, index);
}
void GameData::SetStringInArray(const std::string& key, size_t index, const std::string& value) {
    SetElement(key, index, value);
}

const nlohmann::json& GameData::GetSubJsonInArray(const nlohmann::json& obj, const std::string& key, size_t index) {
    try {
        // at() throws for a missing key or index, where operator[] on a const value has undefined
        // behaviour. The result refers into obj and lives no longer than it does.
        return obj.at(key).at(index);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("GameData: no element " + std::to_string(index) + " of \"" + key + "\": " + e.what());
    }
}

}  // namespace storage
