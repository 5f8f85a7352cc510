#pragma once
// Process-wide settings of the engine's network clients. Server certificates are always
// verified; the only trust setting is an extra certificate-authority file (tests point it
// at their own CA), trusted beside the system's authorities.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

class NetSettings {
public:
    // A PEM file of extra certificate authorities; empty (the default) means the system's
    // authorities only. Any thread.
    static void SetExtraCaFile(std::filesystem::path file);
    static std::filesystem::path extraCaFile();

    // A name of a service on this machine ("lanesweep-materials.localhost"), reached at
    // 127.0.0.1:`port` whatever the port of the URL: addresses that stay the same while
    // the service's port changes from run to run. Any thread.
    static void RouteLocalName(const std::string& name, int port);
    static void ForgetLocalName(const std::string& name);
    // The routes in libcurl's "NAME:PORT:ADDRESS:PORT" form, for its connect-to option.
    static std::vector<std::string> localNameRoutes();
    // Forgets every route (tests).
    static void ResetLocalNames();
};

}  // namespace engine
