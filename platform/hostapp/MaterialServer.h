#pragma once
// The loopback web server of the cross-promotion materials: the program
// lanesweep-material-server (beside the game's own executable) serving one folder on
// 127.0.0.1. Started by the host when it has adverts to serve, stopped when the host
// goes.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace hostapp {

class MaterialServer {
public:
    static constexpr const char* kProgramName = "lanesweep-material-server";
    static constexpr double kStartSeconds = 5;
    // The name the materials' addresses use, the same every run: while the server runs
    // the engine's web requests reach it at 127.0.0.1 on its port of the moment, so a
    // downloaded material is cached under one address for good.
    static constexpr const char* kHostName = "lanesweep-materials.localhost";

    // Starts the server on `folder`; throws std::runtime_error when it cannot.
    explicit MaterialServer(const std::filesystem::path& folder);
    ~MaterialServer();
    MaterialServer(const MaterialServer&) = delete;
    MaterialServer& operator=(const MaterialServer&) = delete;

    // "http://lanesweep-materials.localhost/"
    const std::string& baseUrl() const { return baseUrl_; }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }

    // The server program: beside this process's executable.
    static std::filesystem::path Program();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string baseUrl_;
};

}  // namespace hostapp
