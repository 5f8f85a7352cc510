// Puts arbitrary bytes as an HTTP request to the material server's handling, on a real
// loopback socket: whatever comes back is an HTTP answer, and never the content of a
// file outside the folder (one is linked in under a picture's name), nor a file of the
// folder to a request that does not name the server's host.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "FuzzDataFolder.h"
#include "app/MaterialServing.h"

namespace {

constexpr const char* kSecret = "SECRET-OUTSIDE-THE-FOLDER";
constexpr const char* kPicture = "PICTURE-IN-THE-FOLDER";

// One server for the whole run, set up at the first input.
int ServerPort() {
    static const int port = [] {
        const auto folder = FuzzDataFolder() / "crosspromo";
        std::filesystem::create_directories(folder);
        std::ofstream(FuzzDataFolder() / "secret") << kSecret;
        std::ofstream(folder / "tiles.png") << kPicture;
        std::filesystem::create_symlink(FuzzDataFolder() / "secret", folder / "link.png");
        auto* serving = new app::MaterialServing(folder);
        auto* server = new httplib::Server();
        serving->Attach(*server);
        const int bound = serving->Bind(*server);
        if (bound <= 0) std::abort();
        std::thread([server] { server->listen_after_bind(); }).detach();
        return bound;
    }();
    return port;
}

std::string Ask(int port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{2, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        (void)!send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        shutdown(fd, SHUT_WR);
        char buffer[4096];
        ssize_t got;
        while ((got = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Console::SetEcho(false), true);
    (void)quiet;
    const int port = ServerPort();
    const std::string request(reinterpret_cast<const char*>(data), size);
    const std::string answer = Ask(port, request);
    if (!answer.empty() && answer.rfind("HTTP/1.1 ", 0) != 0) std::abort();
    if (answer.find(kSecret) != std::string::npos) std::abort();
    if (answer.find(kPicture) != std::string::npos) {
        const std::string host = "127.0.0.1:" + std::to_string(port);
        const std::string local = "localhost:" + std::to_string(port);
        if (request.find(host) == std::string::npos && request.find(local) == std::string::npos) std::abort();
    }
    return 0;
}
