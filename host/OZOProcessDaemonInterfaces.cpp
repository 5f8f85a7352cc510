/*
 * Passes a feature key and its on/off state to the Java service.
 */
#include "host/OZOProcessDaemonInterfaces.h"

#include "platform/java/JavaClass.h"

void OZOProcessDaemonInterfaces::SetFunction(const std::string& key, bool enable) {
    java::JavaClass(kJavaClass).CallStatic("SetFunction", key, enable);
}
