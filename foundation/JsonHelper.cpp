#include "foundation/JsonHelper.h"

#include <stdexcept>

namespace foundation {

nlohmann::json JsonHelper::Parse(std::string_view json, const char* operation) {
    try {
        return nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        Fail(operation, e.what());
    }
}

void JsonHelper::Fail(const char* operation, const std::string& fault) {
    throw std::invalid_argument(std::string("JsonHelper.") + operation + ": " + fault);
}

}  // namespace foundation
