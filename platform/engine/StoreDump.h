#pragma once
// The contents of a key-value store as one JSON object, for `lanesweep store dump`:
// integers and floats as numbers, strings as strings.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/KeyValueStore.h"

namespace engine {

// A float is written as its shortest decimal form (0.1f as 0.1); NaN and infinities,
// which JSON cannot hold, as null.
nlohmann::json DumpStore(const KeyValueStore& store);

// DumpStore as text; bytes that are not UTF-8 in a string become U+FFFD.
std::string DumpStoreText(const KeyValueStore& store, int indent = 2);

}  // namespace engine
