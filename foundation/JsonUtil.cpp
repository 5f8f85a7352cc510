/*
 * Turns a JSON array of records into a map ordered by key text, so "10" comes before "9".
 */
#include "foundation/JsonUtil.h"

#include <stdexcept>

namespace foundation {

namespace {
std::string KeyText(const nlohmann::json& element, const std::string& keyName) {
    if (!element.is_object()) return {};
    const auto field = element.find(keyName);
    if (field == element.end()) return {};
    if (field->is_string()) return field->get<std::string>();
    // Numbers and booleans share the key space with strings: 7 and "7" give the same key, and the
    // later element wins.
    if (field->is_number() || field->is_boolean()) return field->dump();
    return {};
}
}  // namespace

std::map<std::string, nlohmann::json> JsonUtil::ConvertToDictionary(const nlohmann::json& array,
                                                                    const std::string& keyName) {
    if (!array.is_array()) throw std::invalid_argument("JsonUtil.ConvertToDictionary: expected a JSON array");
    std::map<std::string, nlohmann::json> byKey;
    for (const auto& element : array) {
        std::string key = KeyText(element, keyName);
        // An empty key stands for a missing or unusable field, so a record whose field is "" is
        // dropped too.
        if (key.empty()) continue;
        byKey.insert_or_assign(std::move(key), element);
    }
    return byKey;
}

}  // namespace foundation
