#pragma once
// Static bridge to the host's background service, whose features the game switches by key.
#include <string>

class OZOProcessDaemonInterfaces {
public:
    static constexpr const char* kJavaClass = "com.ozo.company.ozoprocessdaemon.MainService";

    static void SetFunction(const std::string& key, bool enable);
};
