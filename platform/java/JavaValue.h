#pragma once
// One value crossing the Java bridge: an argument or a result. The kinds are those a
// JNI call can carry between the game and the host app: bool, int, long, float,
// string, a Java object, and int or long arrays; "void" is the absence of a value.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace java {

class JavaInstance;
class JavaObject;
using JavaRef = std::shared_ptr<JavaInstance>;

enum class JavaType { Void, Bool, Int, Long, Float, String, Object, IntArray, LongArray };

// The Java spelling of a type, for error messages ("int", "String", "long[]").
const char* JavaTypeName(JavaType type);

template <class T>
inline constexpr JavaType kJavaTypeOf = JavaType::Void;
template <>
inline constexpr JavaType kJavaTypeOf<bool> = JavaType::Bool;
template <>
inline constexpr JavaType kJavaTypeOf<int32_t> = JavaType::Int;
template <>
inline constexpr JavaType kJavaTypeOf<int64_t> = JavaType::Long;
template <>
inline constexpr JavaType kJavaTypeOf<float> = JavaType::Float;
template <>
inline constexpr JavaType kJavaTypeOf<std::string> = JavaType::String;
template <>
inline constexpr JavaType kJavaTypeOf<JavaObject> = JavaType::Object;
template <>
inline constexpr JavaType kJavaTypeOf<std::vector<int32_t>> = JavaType::IntArray;
template <>
inline constexpr JavaType kJavaTypeOf<std::vector<int64_t>> = JavaType::LongArray;

class JavaValue {
public:
    JavaValue() = default;  // void
    JavaValue(bool value) : value_(value) {}
    JavaValue(int32_t value) : value_(value) {}
    JavaValue(int64_t value) : value_(value) {}
    JavaValue(float value) : value_(value) {}
    JavaValue(const char* value) : value_(std::string(value)) {}
    JavaValue(std::string value) : value_(std::move(value)) {}
    JavaValue(const JavaObject& value);
    JavaValue(std::vector<int32_t> value) : value_(std::move(value)) {}
    JavaValue(std::vector<int64_t> value) : value_(std::move(value)) {}

    JavaType type() const { return static_cast<JavaType>(value_.index()); }

    // The value as T; the type's default when it holds another kind.
    template <class T>
    T Get() const {
        if constexpr (std::is_same_v<T, JavaObject>) {
            return T(Alternative<JavaRef>());
        } else {
            return Alternative<T>();
        }
    }

private:
    template <class T>
    T Alternative() const {
        const T* held = std::get_if<T>(&value_);
        return held ? *held : T{};
    }

    // The order matches JavaType.
    std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, JavaRef, std::vector<int32_t>,
                 std::vector<int64_t>>
        value_;
};

using JavaArgs = std::vector<JavaValue>;

// "(int, String)" for error messages.
std::string DescribeArguments(const JavaArgs& args);
std::string DescribeTypes(const std::vector<JavaType>& types);

}  // namespace java
