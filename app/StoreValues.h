#pragma once
// Values that come into the persistent store from outside (`store set`, `--store-init`):
// the type each of the game's own keys holds, and the text or JSON of a value turned into
// a store value of that type, or a clear error naming the key.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/KeyValueStore.h"

namespace app {

enum class StoreValueType { Int, Float, String };

// A value that does not fit its key, named in the message.
class StoreValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The type the game reads under `key`, when the key is one of the game's own.
std::optional<StoreValueType> KnownStoreKeyType(const std::string& key);

// The key's type is its known one, else the type of what the store holds under it now,
// else what the value looks like (a whole number, a decimal number or text).
engine::KeyValueStore::Value StoreValueFromText(const std::string& key, const std::string& text,
                                                const std::optional<engine::KeyValueStore::Value>& current);
// As above from JSON: a whole number, a number, a string (true and false as 1 and 0).
engine::KeyValueStore::Value StoreValueFromJson(const std::string& key, const nlohmann::json& value,
                                                const std::optional<engine::KeyValueStore::Value>& current);

// The value as `store dump` shows it: numbers as numbers, text in JSON quotes.
std::string StoreValueText(const engine::KeyValueStore::Value& value);

}  // namespace app
