/*
 * Turns a key-value store into JSON by testing each entry's stored type in turn: int32, float,
 * then string. The text form serialises that same object.
 */
#include "platform/engine/StoreDump.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

nlohmann::json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;
    // Through the float's shortest decimal text, so 0.1f reads 0.1 and not 0.10000000149.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // Parsing the short text as a double gives the double nearest 0.1, which prints as 0.1;
    // widening the float directly would carry its rounding error along.
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

}  // namespace

nlohmann::json DumpStore(const KeyValueStore& store) {
    // Explicitly an object, so an empty store gives {} and not null.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : store.All()) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            object[key] = *number;
        } else if (const auto* real = std::get_if<float>(&value)) {
            object[key] = FloatToJson(*real);
        } else {
            object[key] = std::get<std::string>(value);
        }
    }
    return object;
}

std::string DumpStoreText(const KeyValueStore& store, int indent) {
    return DumpStore(store).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
