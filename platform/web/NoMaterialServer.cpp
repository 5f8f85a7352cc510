// The browser build starts no processes, so the host's loopback server of advert files
// (a program of its own) is not there: starting it fails, and the host says the
// adverts' files cannot be downloaded (CrossPromotionService).
#include <stdexcept>

#include "platform/hostapp/MaterialServer.h"

namespace hostapp {

MaterialServer::MaterialServer(const std::filesystem::path&) {
    throw std::runtime_error("the material server is a native program; the browser build starts none");
}
MaterialServer::~MaterialServer() = default;
std::filesystem::path MaterialServer::Program() { return {}; }

}  // namespace hostapp
