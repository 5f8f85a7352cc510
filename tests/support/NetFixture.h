#pragma once
// Common set-up of the network tests: real HTTP(S) servers on 127.0.0.1 at an ephemeral
// port, and an engine (with a store) stepped until a condition holds on the real sockets.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/engine/KeyValueStore.h"
#include "support/EngineFixture.h"

namespace nettest {

// A server on 127.0.0.1 running on its own thread for the life of the object. Handlers
// that must hang call Stall(), which holds them until the server shuts down.
template <class ServerType = httplib::Server>
class BasicLoopbackServer {
public:
    template <class... Args>
    explicit BasicLoopbackServer(Args&&... args) : server(std::forward<Args>(args)...) {
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    ~BasicLoopbackServer() {
        releaseStalls = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return std::string(kScheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }
    // Holds the calling handler until the server shuts down or the cap passes.
    void Stall() const {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!releaseStalls && std::chrono::steady_clock::now() < cap) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The failing routes most tests want: "/missing" answers 404 with kMissingBody,
    // "/stall" hangs (see Stall), "/cut" promises 1000 bytes, sends 10 and drops the
    // connection. `onHit` (optional) runs on the server thread at every request.
    static constexpr const char* kMissingBody = "error page";
    void ServeFailures(std::function<void()> onHit = {}) {
        server.Get("/missing", [onHit](const httplib::Request&, httplib::Response& response) {
            if (onHit) onHit();
            response.status = 404;
            response.set_content(kMissingBody, "text/html");
        });
        server.Get("/stall", [this, onHit](const httplib::Request&, httplib::Response& response) {
            if (onHit) onHit();
            Stall();
            response.set_content("late", "text/plain");
        });
        server.Get("/cut", [onHit](const httplib::Request&, httplib::Response& response) {
            if (onHit) onHit();
            response.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                sink.write("0123456789", 10);
                return true;
            });
        });
    }

    static constexpr const char* kScheme = std::is_same_v<ServerType, httplib::Server> ? "http" : "https";
    ServerType server;
    int port = 0;
    std::atomic<bool> releaseStalls{false};

private:
    std::thread thread;
};
using LoopbackServer = BasicLoopbackServer<>;

// A loopback port where nothing listens: connections to it are refused.
class RefusingPort {
public:
    RefusingPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t size = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int port = 0;

private:
    int fd_ = -1;
};

class NetTest : public testsupport::EngineTest {
protected:
    NetTest() { engine.SetStore(std::make_unique<engine::KeyValueStore>(data.path() / "store.sqlite")); }

    // Steps frames until `done` holds; false when about `capSeconds` of wall-clock time
    // pass first (the sockets are real, so frames wait for them a little).
    bool StepUntil(const std::function<bool()>& done, double capSeconds = 10.0) {
        const auto cap = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > cap) return false;
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace nettest
