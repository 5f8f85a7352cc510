#include "app/MaterialServing.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/hostapp/MaterialServer.h"

namespace app {

namespace {

// Connections are served at most this many at once, each on its own thread, so idle
// ones never hold up a request that has something to ask; each waits for its request
// at most kIdleSeconds.
constexpr int kMaxConnections = 128;
constexpr int kListenBacklog = 128;  // the library's own is 5: a burst of connections would wait a second
constexpr time_t kIdleSeconds = 1;
constexpr time_t kWriteSeconds = 10;
constexpr size_t kChunkBytes = 64 * 1024;

const char* ContentType(const std::string& name) {
    const std::string extension = std::filesystem::path(name).extension().string();
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".mp4") return "video/mp4";
    return "application/octet-stream";
}

// A thread per connection up to a limit; beyond it connections wait their turn.
class ConnectionThreads : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> serve) override {
        std::unique_lock<std::mutex> lock(mutex_);
        if (running_ >= kMaxConnections) {
            waiting_.push_back(std::move(serve));
            return;
        }
        ++running_;
        std::thread([this, serve = std::move(serve)]() mutable { Run(std::move(serve)); }).detach();
    }
    void shutdown() override {
        std::unique_lock<std::mutex> lock(mutex_);
        ended_.wait(lock, [this] { return running_ == 0; });
    }

private:
    void Run(std::function<void()> serve) {
        for (;;) {
            serve();
            std::unique_lock<std::mutex> lock(mutex_);
            if (waiting_.empty()) {
                --running_;
                ended_.notify_all();
                return;
            }
            serve = std::move(waiting_.front());
            waiting_.pop_front();
        }
    }
    std::mutex mutex_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> waiting_;
    int running_ = 0;
};

// An open regular file of the folder, read piece by piece as the answer goes out.
struct OpenFile {
    explicit OpenFile(int fd) : fd(fd) {}
    ~OpenFile() { close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

// Opens `name` in the folder: a plain file name, no link followed, a regular file, and
// its resolved path inside the folder. Null otherwise.
std::shared_ptr<OpenFile> OpenInFolder(int folderFd, const std::filesystem::path& resolvedFolder,
                                       const std::string& name, off_t& size) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return nullptr;
    const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    auto file = std::make_shared<OpenFile>(fd);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    std::error_code error;
    const auto resolved = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error || resolved.parent_path() != resolvedFolder) return nullptr;
    size = info.st_size;
    return file;
}

// "127.0.0.1:PORT", "localhost:PORT" or the materials' own name: a page elsewhere that
// made a browser ask us (DNS rebinding) names its own host.
bool HostIsOurs(const std::string& host, int port) {
    if (host == hostapp::MaterialServer::kHostName) return true;
    const size_t colon = host.rfind(':');
    if (colon == std::string::npos || host.substr(colon + 1) != std::to_string(port)) return false;
    const std::string name = host.substr(0, colon);
    return name == "127.0.0.1" || name == "localhost" || name == hostapp::MaterialServer::kHostName;
}

}  // namespace

MaterialServing::MaterialServing(const std::filesystem::path& folder) {
    std::error_code error;
    folder_ = std::filesystem::canonical(folder, error);
    folderFd_ = error ? -1 : open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) throw std::runtime_error(folder.string() + " is not a folder");
}

MaterialServing::~MaterialServing() { close(folderFd_); }

void MaterialServing::Attach(httplib::Server& server) {
    server.new_task_queue = [] { return new ConnectionThreads(); };
    server.set_keep_alive_timeout(kIdleSeconds);
    server.set_read_timeout(kIdleSeconds, 0);
    server.set_write_timeout(kWriteSeconds, 0);
    server.set_payload_max_length(0);
    server.set_socket_options([this](socket_t sock) {
        httplib::default_socket_options(sock);
        listening_ = sock;
    });
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        if (HostIsOurs(request.get_header_value("Host"), port_.load())) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        response.status = 421;
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Get(R"(/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        off_t size = 0;
        std::shared_ptr<OpenFile> file = OpenInFolder(folderFd_, folder_, name, size);
        if (!file) {
            response.status = 404;
            return;
        }
        response.set_content_provider(static_cast<size_t>(size), ContentType(name),
                                      [file](size_t offset, size_t length, httplib::DataSink& sink) {
                                          char buffer[kChunkBytes];
                                          const ssize_t got = pread(file->fd, buffer, std::min(length, sizeof buffer),
                                                                    static_cast<off_t>(offset));
                                          if (got <= 0) return false;
                                          return sink.write(buffer, static_cast<size_t>(got));
                                      });
    });
}

int MaterialServing::Bind(httplib::Server& server) {
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0 || listening_ < 0 || listen(listening_, kListenBacklog) != 0) return 0;
    port_.store(port);
    return port;
}

}  // namespace app
