/*
 * Forwards a call on the handle to its instance's method table, stopping at a null handle.
 */
#include "platform/java/JavaObject.h"

#include "platform/engine/Console.h"

namespace java {

std::optional<JavaValue> JavaObject::Invoke(const std::string& method, const JavaArgs& args,
                                            std::optional<JavaType> expected) const {
    if (!instance_) {
        engine::Console::Error("Java: call of " + method + DescribeArguments(args) + " on a null object");
        return std::nullopt;
    }
    // The class name only labels log messages; the lookup uses name and arguments.
    return instance_->methods().Invoke(instance_->className(), method, args, expected);
}

}  // namespace java
