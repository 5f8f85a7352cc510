#pragma once
// The methods of a Java class or object as the bridge sees them: overloads by name and
// exact parameter types, each with a declared result type. The host app fills these
// tables; the bridge resolves calls against them like a JNI method lookup.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/java/JavaValue.h"

namespace java {

class JavaMethods {
public:
    using Body = std::function<JavaValue(const JavaArgs&)>;

    void Add(std::string name, std::vector<JavaType> parameters, JavaType result, Body body);

    // Adds an overload from a C++ signature: Define<int32_t(std::string)>("count", f).
    template <class Signature, class F>
    void Define(std::string name, F body) {
        DefineFrom(std::move(name), std::move(body), static_cast<Signature*>(nullptr));
    }

    // Runs the overload of `name` whose parameters match the arguments' types exactly.
    // `owner` names the class or object in messages. A missing method, a result of
    // another type than `expected`, or an exception thrown by the body is logged as an
    // error and gives no value.
    std::optional<JavaValue> Invoke(const std::string& owner, const std::string& name, const JavaArgs& args,
                                    std::optional<JavaType> expected) const;

    bool Has(const std::string& name) const { return methods_.count(name) > 0; }
    void Clear() { methods_.clear(); }

private:
    struct Method {
        std::vector<JavaType> parameters;
        JavaType result = JavaType::Void;
        Body body;
    };

    template <class R, class... P>
    struct Binder {
        template <class F, size_t... I>
        static JavaValue Apply(const F& body, const JavaArgs& args, std::index_sequence<I...>) {
            if constexpr (std::is_void_v<R>) {
                body(args[I].template Get<std::decay_t<P>>()...);
                return {};
            } else {
                return JavaValue(body(args[I].template Get<std::decay_t<P>>()...));
            }
        }
    };

    template <class F, class R, class... P>
    void DefineFrom(std::string name, F body, R (*)(P...)) {
        Add(std::move(name), {kJavaTypeOf<std::decay_t<P>>...}, kJavaTypeOf<R>,
            [body = std::move(body)](const JavaArgs& args) {
                return Binder<R, P...>::Apply(body, args, std::index_sequence_for<P...>{});
            });
    }

    std::map<std::string, std::vector<Method>> methods_;
};

}  // namespace java
