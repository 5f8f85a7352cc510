/*
 * Gives JsonHelper's templates their parsing step and their common way of reporting faults.
 */
#include "foundation/JsonHelper.h"

#include <stdexcept>
#include "platform/engine/JsonText.h"

namespace foundation {

nlohmann::json JsonHelper::Parse(std::string_view json, const char* operation) {
    try {
        return engine::JsonText::Parse(json);
    } catch (const engine::JsonTextError& e) {
        // Fail never returns, so no value is needed after this catch.
        Fail(operation, e.what());
    }
}

void JsonHelper::Fail(const char* operation, const std::string& fault) {
    throw std::invalid_argument(std::string("JsonHelper.") + operation + ": " + fault);
}

}  // namespace foundation
