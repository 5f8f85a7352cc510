#pragma once
// The Java side of the bridge: full Java class names mapped to the host app's class
// definitions, and the engine's player class whose static field "currentActivity"
// holds the host activity. Main thread only, like every bridge call.
#include <map>
#include <memory>
#include <string>

#include "platform/java/JavaClassDef.h"
#include "platform/java/JavaObject.h"

namespace java {

class JavaRegistry {
public:
    static constexpr const char* kPlayerClassName = "com.lanesweep.engine.EnginePlayer";
    static constexpr const char* kCurrentActivityField = "currentActivity";

    static JavaRegistry& Instance();

    // A new, empty definition under `className`, replacing any earlier one.
    std::shared_ptr<JavaClassDef> Define(const std::string& className);
    // Removes the definition if it is still the one registered under its name.
    void Remove(const std::shared_ptr<JavaClassDef>& definition);
    std::shared_ptr<JavaClassDef> Find(const std::string& className) const;

    // The host activity the player class hands out (null when no host runs).
    void SetCurrentActivity(JavaObject activity) { currentActivity_ = std::move(activity); }
    const JavaObject& currentActivity() const { return currentActivity_; }

private:
    JavaRegistry();
    std::map<std::string, std::shared_ptr<JavaClassDef>> classes_;
    JavaObject currentActivity_;
};

}  // namespace java
