/*
 * Stores overloads by name and resolves calls against them by exact argument types. Add fills the
 * table; Invoke selects an overload, checks its declared result and runs its body. A failed
 * lookup, a wrong result type or a std::exception is logged and gives no value.
 */
#include "platform/java/JavaMethods.h"

#include <exception>

#include "platform/engine/Console.h"

namespace java {

void JavaMethods::Add(std::string name, std::vector<JavaType> parameters, JavaType result, Body body) {
    auto& overloads = methods_[std::move(name)];
    for (Method& method : overloads) {
        // The result type is not part of the key: adding count(String) returning long over one
        // returning int leaves only the long one.
        if (method.parameters == parameters) {  // a redefinition replaces the overload
            method.result = result;
            method.body = std::move(body);
            return;
        }
    }
    overloads.push_back({std::move(parameters), result, std::move(body)});
}

std::optional<JavaValue> JavaMethods::Invoke(const std::string& owner, const std::string& name, const JavaArgs& args,
                                             std::optional<JavaType> expected) const {
    const std::string call = owner + "." + name + DescribeArguments(args);
    auto found = methods_.find(name);
    if (found == methods_.end()) {
        engine::Console::Error("Java: no method " + call);
        return std::nullopt;
    }
    const Method* match = nullptr;
    std::string known;
    for (const Method& method : found->second) {
        // The size test comes first, so the loop never indexes past the parameters. Types are not
        // widened: an int argument does not match a long parameter.
        bool same = method.parameters.size() == args.size();
        for (size_t i = 0; same && i < args.size(); ++i) same = method.parameters[i] == args[i].type();
        if (same) match = &method;
        known += (known.empty() ? "" : ", ") + name + DescribeTypes(method.parameters);
    }
    if (!match) {
        engine::Console::Error("Java: no method " + call + "; the class has " + known);
        return std::nullopt;
    }
    // Checked before the body runs, so a refused call has no side effects.
    if (expected && *expected != match->result) {
        engine::Console::Error("Java: " + call + " returns " + JavaTypeName(match->result) + ", not " +
                               JavaTypeName(*expected));
        return std::nullopt;
    }
    try {
        return match->body(args);
    } catch (const std::exception& error) {
        engine::Console::Error("Java: exception in " + call + ": " + error.what());
        return std::nullopt;
    }
}

}  // namespace java
