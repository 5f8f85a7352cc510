#pragma once
// JSON to objects and back through nlohmann-json's mapping (types with to_json/from_json,
// e.g. NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT); a top-level array travels in a
// wrapper object {"array": [...]}. Unreadable or misshapen JSON throws std::invalid_argument.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace foundation {

class JsonHelper {
public:
    static constexpr const char* ArrayField = "array";

    // A JSON array, as text, read as a list.
    template <typename T>
    static std::vector<T> GetArrayFromJson(std::string_view json);
    // The wrapper object {"array": [...]}, as text, read as a list.
    template <typename T>
    static std::vector<T> GetArrayFromJsonSimple(std::string_view json);
    // The list as the wrapper object's text.
    template <typename T>
    static std::string GetJsonFromArraySimple(const std::vector<T>& array);
    template <typename T>
    static T GetObjectFromJson(std::string_view json);
    template <typename T>
    static std::string GetJsonFromObject(const T& obj);

    // The parsed document; throws std::invalid_argument naming the operation and the fault.
    static nlohmann::json Parse(std::string_view json, const char* operation);

private:
    template <typename T>
    static T Convert(const nlohmann::json& json, const char* operation);
    template <typename T>
    static std::vector<T> ArrayOf(const nlohmann::json& json, const char* operation);
    [[noreturn]] static void Fail(const char* operation, const std::string& fault);
};

template <typename T>
T JsonHelper::Convert(const nlohmann::json& json, const char* operation) {
    try {
        return json.get<T>();
    } catch (const nlohmann::json::exception& e) {
        Fail(operation, e.what());
    }
}

template <typename T>
std::vector<T> JsonHelper::ArrayOf(const nlohmann::json& json, const char* operation) {
    // A null array reads as an empty list, as the wrapper's default value.
    if (json.is_null()) return {};
    if (!json.is_array()) Fail(operation, "expected a JSON array");
    return Convert<std::vector<T>>(json, operation);
}

template <typename T>
std::vector<T> JsonHelper::GetArrayFromJson(std::string_view json) {
    return ArrayOf<T>(Parse(json, "GetArrayFromJson"), "GetArrayFromJson");
}

template <typename T>
std::vector<T> JsonHelper::GetArrayFromJsonSimple(std::string_view json) {
    const auto wrapper = Parse(json, "GetArrayFromJsonSimple");
    if (!wrapper.is_object()) Fail("GetArrayFromJsonSimple", "expected an object with the field \"array\"");
    const auto found = wrapper.find(ArrayField);
    if (found == wrapper.end()) return {};
    return ArrayOf<T>(*found, "GetArrayFromJsonSimple");
}

template <typename T>
std::string JsonHelper::GetJsonFromArraySimple(const std::vector<T>& array) {
    nlohmann::json wrapper = nlohmann::json::object();
    wrapper[ArrayField] = array;
    return wrapper.dump();
}

template <typename T>
T JsonHelper::GetObjectFromJson(std::string_view json) {
    return Convert<T>(Parse(json, "GetObjectFromJson"), "GetObjectFromJson");
}

template <typename T>
std::string JsonHelper::GetJsonFromObject(const T& obj) {
    return nlohmann::json(obj).dump();
}

}  // namespace foundation
