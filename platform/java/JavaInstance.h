#pragma once
// A Java object living in the host app: its class name and its instance methods. The
// game holds it through JavaObject; the host app keeps and fills it.
#include <string>

#include "platform/java/JavaMethods.h"

namespace java {

class JavaInstance {
public:
    explicit JavaInstance(std::string className) : className_(std::move(className)) {}

    const std::string& className() const { return className_; }
    JavaMethods& methods() { return methods_; }
    const JavaMethods& methods() const { return methods_; }

private:
    std::string className_;
    JavaMethods methods_;
};

}  // namespace java
