#include "platform/java/JavaValue.h"

#include "platform/java/JavaObject.h"

namespace java {

// Shares the instance instead of copying it. A null handle still has type Object, not Void,
// because the variant holds an empty JavaRef.
JavaValue::JavaValue(const JavaObject& value) : value_(value.instance()) {}

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "void";
        case JavaType::Bool:
            return "boolean";
        case JavaType::Int:
            return "int";
        case JavaType::Long:
            return "long";
        case JavaType::Float:
            return "float";
        case JavaType::String:
            return "String";
        case JavaType::Object:
            return "Object";
        case JavaType::IntArray:
            return "int[]";
        case JavaType::LongArray:
            return "long[]";
    }
    return "?";
}

// An empty list gives "()", so a call without arguments still reads as a call.
std::string DescribeTypes(const std::vector<JavaType>& types) {
    std::string text = "(";
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0) text += ", ";
        text += JavaTypeName(types[i]);
    }
    return text + ")";
}

std::string DescribeArguments(const JavaArgs& args) {
    std::vector<JavaType> types;
    types.reserve(args.size());
    for (const JavaValue& arg : args) types.push_back(arg.type());
    return DescribeTypes(types);
}

}  // namespace java
