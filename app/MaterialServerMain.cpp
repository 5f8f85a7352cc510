// lanesweep-material-server FOLDER PARENT_PID: serves the regular files of one folder
// over HTTP on 127.0.0.1, on a port the system picks, which it prints as its first line.
// The host simulator starts it for the cross-promotion adverts' pictures and videos, and
// stops it at the end of the run; it also ends when the process that started it ends,
// even when that process was already gone before the server could arm for it.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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

// "127.0.0.1:PORT" or "localhost:PORT": a page elsewhere that made the browser ask us
// (DNS rebinding) names its own host.
bool HostIsOurs(const std::string& host, int port) {
    const size_t colon = host.rfind(':');
    if (colon == std::string::npos || host.substr(colon + 1) != std::to_string(port)) return false;
    const std::string name = host.substr(0, colon);
    return name == "127.0.0.1" || name == "localhost";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lanesweep-material-server FOLDER PARENT_PID\n");
        return 2;
    }
    pid_t expectedParent = 0;
    const std::string parentText = argv[2];
    const auto parsed = std::from_chars(parentText.data(), parentText.data() + parentText.size(), expectedParent);
    if (parsed.ec != std::errc() || parsed.ptr != parentText.data() + parentText.size() || expectedParent <= 1) {
        std::fprintf(stderr, "lanesweep-material-server: bad parent process id \"%s\"\n", argv[2]);
        return 2;
    }
    // Never outlive the game that started it, however the game ends: armed first, then
    // checked, so a game that ended before the arming is seen too.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != expectedParent) return 0;

    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(argv[1], error);
    const int folderFd = error ? -1 : open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        std::fprintf(stderr, "lanesweep-material-server: %s is not a folder\n", argv[1]);
        return 2;
    }

    httplib::Server server;
    server.new_task_queue = [] { return new ConnectionThreads(); };
    server.set_keep_alive_timeout(kIdleSeconds);
    server.set_read_timeout(kIdleSeconds, 0);
    server.set_write_timeout(kWriteSeconds, 0);
    server.set_payload_max_length(0);
    int port = 0;
    server.set_pre_routing_handler([&port](const httplib::Request& request, httplib::Response& response) {
        if (HostIsOurs(request.get_header_value("Host"), port)) return httplib::Server::HandlerResponse::Unhandled;
        response.status = 421;
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Get(R"(/([^/]+))", [&](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        off_t size = 0;
        std::shared_ptr<OpenFile> file = OpenInFolder(folderFd, folder, name, size);
        if (!file) {
            response.status = 404;
            return;
        }
        response.set_content_provider(
            static_cast<size_t>(size), ContentType(name),
            [file](size_t offset, size_t length, httplib::DataSink& sink) {
                char buffer[kChunkBytes];
                const ssize_t got = pread(file->fd, buffer, std::min(length, sizeof buffer), static_cast<off_t>(offset));
                if (got <= 0) return false;
                return sink.write(buffer, static_cast<size_t>(got));
            });
    });
    int listening = -1;
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0 || listen(listening, kListenBacklog) != 0) {
        std::fprintf(stderr, "lanesweep-material-server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("%d\n", port);
    std::fflush(stdout);
    server.listen_after_bind();
    return 0;
}
