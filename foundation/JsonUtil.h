#pragma once
// Indexing of JSON arrays of records by one of their fields.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace foundation {

class JsonUtil {
public:
    static constexpr const char* DefaultKeyName = "id";

    // Each element of the array under the text of its field keyName (a number's decimal
    // text, a string as it is); elements without such a text are left out, and a later
    // element replaces an earlier one with the same key. Throws std::invalid_argument
    // when the value is no array.
    static std::map<std::string, nlohmann::json> ConvertToDictionary(const nlohmann::json& array,
                                                                     const std::string& keyName = DefaultKeyName);
};

}  // namespace foundation
