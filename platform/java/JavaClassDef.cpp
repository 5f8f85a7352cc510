/*
 * Looks up a static field by name, checks its type when the caller expects one, and calls its
 * reader.
 */
#include "platform/java/JavaClassDef.h"

#include "platform/engine/Console.h"

namespace java {

std::optional<JavaValue> JavaClassDef::ReadField(const std::string& field, std::optional<JavaType> expected) const {
    auto found = fields_.find(field);
    if (found == fields_.end()) {
        engine::Console::Error("Java: no static field " + name_ + "." + field);
        return std::nullopt;
    }
    // Types must match exactly, with no conversion; without an expected type, whatever the field
    // holds is returned.
    if (expected && *expected != found->second.type) {
        engine::Console::Error("Java: static field " + name_ + "." + field + " is " + JavaTypeName(found->second.type) +
                               ", not " + JavaTypeName(*expected));
        return std::nullopt;
    }
    return found->second.read();
}

}  // namespace java
