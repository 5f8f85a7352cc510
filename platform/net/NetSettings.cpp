/*
 * Holds the process-wide network settings in one Settings object behind a mutex. Setters and
 * getters lock it for the whole call, and getters return copies, so no caller keeps a reference
 * into shared state.
 */
#include "platform/net/NetSettings.h"

#include <mutex>

namespace engine {

namespace {
struct Settings {
    std::mutex mutex;
    std::filesystem::path extraCaFile;
    std::map<std::string, int> localNames;
};
// Built on first use, so it is ready even for callers that run during static initialization.
Settings& State() {
    static Settings settings;
    return settings;
}
}  // namespace

void NetSettings::SetExtraCaFile(std::filesystem::path file) {
    std::lock_guard lock(State().mutex);
    State().extraCaFile = std::move(file);
}

std::filesystem::path NetSettings::extraCaFile() {
    std::lock_guard lock(State().mutex);
    return State().extraCaFile;
}

void NetSettings::RouteLocalName(const std::string& name, int port) {
    std::lock_guard lock(State().mutex);
    // A second route for the same name replaces the first.
    State().localNames[name] = port;
}

void NetSettings::ForgetLocalName(const std::string& name) {
    std::lock_guard lock(State().mutex);
    State().localNames.erase(name);
}

std::vector<std::string> NetSettings::localNameRoutes() {
    std::lock_guard lock(State().mutex);
    std::vector<std::string> routes;
    for (const auto& [name, port] : State().localNames) {
        // Any port of the URL: plain web ports and none given.
        for (const char* from : {"80", "443"})
            routes.push_back(name + ":" + from + ":127.0.0.1:" + std::to_string(port));
    }
    return routes;
}

void NetSettings::ResetLocalNames() {
    std::lock_guard lock(State().mutex);
    State().localNames.clear();
}

}  // namespace engine
