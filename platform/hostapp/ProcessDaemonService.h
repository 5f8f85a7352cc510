#pragma once
// The host's background service ("com.ozo.company.ozoprocessdaemon.MainService"): the
// game switches its features on and off by key.
#include <map>
#include <string>

#include "platform/java/JavaClassDef.h"

namespace hostapp {

class ProcessDaemonService {
public:
    static constexpr const char* kClassName = "com.ozo.company.ozoprocessdaemon.MainService";

    void Register(java::JavaClassDef& definition);

    // False for a key never set.
    bool IsEnabled(const std::string& key) const;
    const std::map<std::string, bool>& functions() const { return functions_; }

private:
    std::map<std::string, bool> functions_;
};

}  // namespace hostapp
