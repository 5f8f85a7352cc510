/*
 * Resolves a class name in the registry at the time of use and forwards the call or field read to
 * the definition found. The handle holds just the name, so one made before its class is registered
 * starts working afterwards.
 */
#include "platform/java/JavaClass.h"

#include "platform/engine/Console.h"
#include "platform/java/JavaRegistry.h"

namespace java {

JavaClass::JavaClass(std::string className) : className_(std::move(className)) {
    if (!valid()) engine::Console::Error("Java: class not found: " + className_);
}

// The class is looked up at every call, so a handle kept across a host restart never
// reaches a definition that is gone.
bool JavaClass::valid() const { return JavaRegistry::Instance().Find(className_) != nullptr; }

std::optional<JavaValue> JavaClass::InvokeStatic(const std::string& method, const JavaArgs& args,
                                                 std::optional<JavaType> expected) const {
    auto definition = JavaRegistry::Instance().Find(className_);
    // An empty result means failure; the typed wrappers in the header turn it into the default
    // value of their return type.
    if (!definition) {
        engine::Console::Error("Java: class not found: " + className_ + " (calling " + method +
                               DescribeArguments(args) + ")");
        return std::nullopt;
    }
    return definition->statics().Invoke(className_, method, args, expected);
}

std::optional<JavaValue> JavaClass::ReadStatic(const std::string& field, std::optional<JavaType> expected) const {
    auto definition = JavaRegistry::Instance().Find(className_);
    if (!definition) {
        engine::Console::Error("Java: class not found: " + className_ + " (reading " + field + ")");
        return std::nullopt;
    }
    return definition->ReadField(field, expected);
}

JavaObject JavaClass::CurrentActivity() {
    // If the class or the field is missing, the error is logged and a default-constructed
    // JavaObject comes back.
    return JavaClass(JavaRegistry::kPlayerClassName).GetStatic<JavaObject>(JavaRegistry::kCurrentActivityField);
}

}  // namespace java
