// lanesweep-material-server FOLDER: serves the files of one folder over HTTP on
// 127.0.0.1, on a port the system picks, which it prints as its first line. The host
// simulator starts it for the cross-promotion adverts' pictures and videos, and stops it
// at the end of the run; it also ends when the process that started it ends.
#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const char* ContentType(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".mp4") return "video/mp4";
    return "application/octet-stream";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lanesweep-material-server FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "lanesweep-material-server: %s is not a folder\n", argv[1]);
        return 2;
    }
    // Never outlive the game that started it, however the game ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const pid_t parent = getppid();

    httplib::Server server;
    // Only plain file names of the folder: no sub-folders, no way out of it.
    server.Get(R"(/([A-Za-z0-9_-][A-Za-z0-9_.-]*))", [&](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        const std::filesystem::path file = folder / name;
        std::ifstream in(file, std::ios::binary);
        if (name.find("..") != std::string::npos || !std::filesystem::is_regular_file(file) || !in) {
            response.status = 404;
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        response.set_content(bytes.str(), ContentType(file));
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "lanesweep-material-server: cannot listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("%d\n", port);
    std::fflush(stdout);
    if (getppid() != parent) return 0;  // the game ended before the death signal was set
    server.listen_after_bind();
    return 0;
}
