/*
 * Runs the material server as a child process and ties its life to this object. The constructor
 * spawns it, reads its port from a pipe on its standard output and only then routes the fixed host
 * name to that port. The destructor removes the route and stops the child.
 */
#include "platform/hostapp/MaterialServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <vector>

#include "platform/net/NetSettings.h"

namespace hostapp {

namespace {

// A signal can interrupt waitpid, hence the retry; a child never waited for would remain a zombie.
void Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

}  // namespace

// If the link cannot be read, the result is the bare program name, which posix_spawn resolves
// against the current directory, not PATH.
std::filesystem::path MaterialServer::Program() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::path() : self.parent_path()) / kProgramName;
}

MaterialServer::MaterialServer(const std::filesystem::path& folder) {
    const std::filesystem::path program = Program();
    int pipeEnds[2] = {-1, -1};
    // Both ends close on exec; the dup2 copy on standard output does not inherit that flag, so
    // only it survives in the child.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("material server: cannot create a pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
    // Nothing of the game's beyond its standard error: none of its open files, none of
    // its environment (which may hold the SDK keys).
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    const std::string programText = program.string();
    const std::string folderText = folder.string();
    const std::string parentText = std::to_string(getpid());
    std::vector<char*> argv = {const_cast<char*>(programText.c_str()), const_cast<char*>(folderText.c_str()),
                               const_cast<char*>(parentText.c_str()), nullptr};
    char* noEnvironment[] = {nullptr};
    const int spawned = posix_spawn(&pid_, programText.c_str(), &files, nullptr, argv.data(), noEnvironment);
    posix_spawn_file_actions_destroy(&files);
    // While this process held the write end, a child that died early would never show up as end of
    // file below.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("material server: cannot start " + programText);
    }
    // Its first line is the port it listens on.
    std::string line;
    // The time limit applies to each wait, not to the whole loop.
    pollfd wait{pipeEnds[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&wait, 1, static_cast<int>(kStartSeconds * 1000)) > 0) {
        char buffer[64];
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        line.append(buffer, static_cast<size_t>(n));
    }
    close(pipeEnds[0]);
    // Parsing stops at the first non-digit, so "40123\n" gives 40123; empty output is an error.
    const auto parsed = std::from_chars(line.data(), line.data() + line.size(), port_);
    if (parsed.ec != std::errc() || port_ <= 0 || port_ > 65535) {
        // The destructor does not run when a constructor throws, so the child is ended here.
        kill(pid_, SIGKILL);
        Reap(pid_);
        throw std::runtime_error("material server: " + programText + " did not start listening");
    }
    baseUrl_ = std::string("http://") + kHostName + "/";
    engine::NetSettings::RouteLocalName(kHostName, port_);
}

MaterialServer::~MaterialServer() {
    if (pid_ <= 0) return;
    // The route goes first, so no new request is sent to a stopping server.
    engine::NetSettings::ForgetLocalName(kHostName);
    kill(pid_, SIGTERM);
    Reap(pid_);
}

}  // namespace hostapp
