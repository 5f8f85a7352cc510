#pragma once
// What the host app defines for one Java class: its static methods and static fields.
// Registered in the JavaRegistry under the class's full name.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/java/JavaMethods.h"

namespace java {

class JavaClassDef {
public:
    explicit JavaClassDef(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    JavaMethods& statics() { return statics_; }
    const JavaMethods& statics() const { return statics_; }

    // A static field of type T, read through `read` at every access.
    template <class T, class F>
    void DefineField(std::string field, F read) {
        fields_[std::move(field)] = Field{kJavaTypeOf<T>, [read = std::move(read)]() { return JavaValue(T(read())); }};
    }

    // The field's value; a missing field or one of another type than `expected` is a
    // logged error and gives no value.
    std::optional<JavaValue> ReadField(const std::string& field, std::optional<JavaType> expected) const;

private:
    struct Field {
        JavaType type = JavaType::Void;
        std::function<JavaValue()> read;
    };
    std::string name_;
    JavaMethods statics_;
    std::map<std::string, Field> fields_;
};

}  // namespace java
