/*
 * Keeps the last on/off value the game sent for a key through the static Java method, for the host
 * to query.
 */
#include "platform/hostapp/ProcessDaemonService.h"

namespace hostapp {

void ProcessDaemonService::Register(java::JavaClassDef& definition) {
    definition.statics().Define<void(std::string, bool)>(
        "SetFunction", [this](std::string key, bool enable) { functions_[key] = enable; });
}

bool ProcessDaemonService::IsEnabled(const std::string& key) const {
    auto found = functions_.find(key);
    // A key that was switched off stays in the map, so its stored value counts too.
    return found != functions_.end() && found->second;
}

}  // namespace hostapp
