#pragma once
// The game's handle on a Java object (the host activity, an SDK instance): instance
// method calls, untyped (fire-and-forget) or with a typed result. Calls on a null
// handle or to a missing method are logged errors; a typed call then gives the type's
// default.
#include <optional>
#include <string>
#include <utility>

#include "platform/java/JavaInstance.h"
#include "platform/java/JavaValue.h"

namespace java {

class JavaObject {
public:
    JavaObject() = default;
    explicit JavaObject(JavaRef instance) : instance_(std::move(instance)) {}

    bool isNull() const { return !instance_; }
    explicit operator bool() const { return !isNull(); }
    const JavaRef& instance() const { return instance_; }
    std::string className() const { return instance_ ? instance_->className() : std::string(); }

    // Call<R>("name", args...) with R void (untyped) or a result type.
    template <class R = void, class... A>
    R Call(const std::string& method, A&&... args) const {
        JavaArgs list{JavaValue(std::forward<A>(args))...};
        if constexpr (std::is_void_v<R>) {
            Invoke(method, list);
        } else {
            auto result = Invoke(method, list, kJavaTypeOf<R>);
            return result ? result->template Get<R>() : R{};
        }
    }
    template <class... A>
    bool CallBool(const std::string& method, A&&... args) const {
        return Call<bool>(method, std::forward<A>(args)...);
    }
    template <class... A>
    int32_t CallInt(const std::string& method, A&&... args) const {
        return Call<int32_t>(method, std::forward<A>(args)...);
    }
    template <class... A>
    int64_t CallLong(const std::string& method, A&&... args) const {
        return Call<int64_t>(method, std::forward<A>(args)...);
    }
    template <class... A>
    float CallFloat(const std::string& method, A&&... args) const {
        return Call<float>(method, std::forward<A>(args)...);
    }
    template <class... A>
    std::string CallString(const std::string& method, A&&... args) const {
        return Call<std::string>(method, std::forward<A>(args)...);
    }
    template <class... A>
    JavaObject CallObject(const std::string& method, A&&... args) const {
        return Call<JavaObject>(method, std::forward<A>(args)...);
    }

    // The result when the call completed (void for untyped methods); nothing, with a
    // logged error, when it did not.
    std::optional<JavaValue> Invoke(const std::string& method, const JavaArgs& args,
                                    std::optional<JavaType> expected = std::nullopt) const;

private:
    JavaRef instance_;
};

}  // namespace java
