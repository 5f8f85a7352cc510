#pragma once
// The HTTP side of lanesweep-material-server: the regular files of one folder (no link
// followed, resolved path inside the folder), to requests naming the server's own host,
// streamed, a thread per connection with a short idle time and a long listen queue.
// Apart from the program's main so that a fuzz target can put requests to it.
#include <httplib.h>

#include <atomic>
#include <filesystem>

namespace app {

class MaterialServing {
public:
    // Opens the folder; throws std::runtime_error when it is not one.
    explicit MaterialServing(const std::filesystem::path& folder);
    ~MaterialServing();
    MaterialServing(const MaterialServing&) = delete;
    MaterialServing& operator=(const MaterialServing&) = delete;

    // Sets `server` up to serve the folder; it must outlive the server.
    void Attach(httplib::Server& server);
    // Binds `server` to a port of 127.0.0.1 the system picks; the port, or 0.
    int Bind(httplib::Server& server);

private:
    int folderFd_ = -1;
    std::filesystem::path folder_;  // resolved
    std::atomic<int> port_{0};
    int listening_ = -1;
};

}  // namespace app
