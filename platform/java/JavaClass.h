#pragma once
// The game's handle on a Java class, opened by its full name: static method calls,
// untyped (fire-and-forget) or typed, and static field reads. An unknown class or
// method is a logged error, never a crash; a typed call then gives the type's default.
//
//   java::JavaClass buy("com.example.BuyManager");
//   int type = buy.CallStatic<int32_t>("getUserType");
//   buy.CallStatic("init", 2152, std::string("457"));
#include <optional>
#include <string>
#include <utility>

#include "platform/java/JavaObject.h"
#include "platform/java/JavaValue.h"

namespace java {

class JavaClass {
public:
    // Logs an error when no such class is registered; calls on the handle then fail.
    explicit JavaClass(std::string className);

    const std::string& className() const { return className_; }
    bool valid() const;

    template <class R = void, class... A>
    R CallStatic(const std::string& method, A&&... args) const {
        JavaArgs list{JavaValue(std::forward<A>(args))...};
        if constexpr (std::is_void_v<R>) {
            InvokeStatic(method, list);
        } else {
            auto result = InvokeStatic(method, list, kJavaTypeOf<R>);
            return result ? result->template Get<R>() : R{};
        }
    }
    template <class... A>
    bool CallStaticBool(const std::string& method, A&&... args) const {
        return CallStatic<bool>(method, std::forward<A>(args)...);
    }
    template <class... A>
    int32_t CallStaticInt(const std::string& method, A&&... args) const {
        return CallStatic<int32_t>(method, std::forward<A>(args)...);
    }
    template <class... A>
    int64_t CallStaticLong(const std::string& method, A&&... args) const {
        return CallStatic<int64_t>(method, std::forward<A>(args)...);
    }
    template <class... A>
    float CallStaticFloat(const std::string& method, A&&... args) const {
        return CallStatic<float>(method, std::forward<A>(args)...);
    }
    template <class... A>
    std::string CallStaticString(const std::string& method, A&&... args) const {
        return CallStatic<std::string>(method, std::forward<A>(args)...);
    }
    template <class... A>
    JavaObject CallStaticObject(const std::string& method, A&&... args) const {
        return CallStatic<JavaObject>(method, std::forward<A>(args)...);
    }
    template <class... A>
    std::vector<int64_t> CallStaticLongArray(const std::string& method, A&&... args) const {
        return CallStatic<std::vector<int64_t>>(method, std::forward<A>(args)...);
    }

    template <class R>
    R GetStatic(const std::string& field) const {
        auto value = ReadStatic(field, kJavaTypeOf<R>);
        return value ? value->template Get<R>() : R{};
    }

    // The result when the call completed (void for untyped methods); nothing, with a
    // logged error, when it did not.
    std::optional<JavaValue> InvokeStatic(const std::string& method, const JavaArgs& args,
                                          std::optional<JavaType> expected = std::nullopt) const;
    std::optional<JavaValue> ReadStatic(const std::string& field, std::optional<JavaType> expected) const;

    // The host activity: the static field "currentActivity" of the engine's player class.
    static JavaObject CurrentActivity();

private:
    std::string className_;
};

}  // namespace java
