// lanesweep-material-server FOLDER PARENT_PID: serves the regular files of one folder
// over HTTP on 127.0.0.1, on a port the system picks, which it prints as its first line.
// The host simulator starts it for the cross-promotion adverts' pictures and videos, and
// stops it at the end of the run; it also ends when the process that started it ends,
// even when that process was already gone before the server could arm for it.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "app/MaterialServing.h"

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

    try {
        app::MaterialServing serving(argv[1]);
        httplib::Server server;
        serving.Attach(server);
        const int port = serving.Bind(server);
        if (port <= 0) {
            std::fprintf(stderr, "lanesweep-material-server: cannot listen on 127.0.0.1\n");
            return 1;
        }
        std::printf("%d\n", port);
        std::fflush(stdout);
        server.listen_after_bind();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "lanesweep-material-server: %s\n", error.what());
        return 2;
    }
    return 0;
}
