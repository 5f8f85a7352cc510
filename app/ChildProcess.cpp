/*
 * Starts a program with posix_spawn, follows it with non-blocking waits and ends it by signalling
 * its process group. Poll and Stop both record the end in outcome_, and once that is set neither
 * waits on nor signals the process id again. The destructor stops a child that is still running,
 * so none outlives its object.
 */
#include "app/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

extern char** environ;

namespace app {

namespace {

constexpr auto kStopPoll = std::chrono::milliseconds(10);

struct SpawnSetup {
    // Held in a struct so that both are freed when the constructor throws after a failed spawn.
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    SpawnSetup() {
        posix_spawn_file_actions_init(&files);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
                           const std::filesystem::path& errFile) {
    SpawnSetup setup;
    constexpr int kMode = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&setup.files, STDOUT_FILENO, outFile.c_str(), kMode, 0644);
    posix_spawn_file_actions_addopen(&setup.files, STDERR_FILENO, errFile.c_str(), kMode, 0644);
    // Its own group: a terminal's Ctrl-C reaches the tool, which stops the children itself.
    posix_spawnattr_setpgroup(&setup.attributes, 0);
    // The tool may ignore or catch signals; the child starts with the defaults.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    sigset_t none;
    // A signal mask is inherited across a spawn, so without an empty one the child could start
    // with the tool's signals blocked.
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    // The group, default signals and mask set above take effect only when their flags are given
    // here.
    posix_spawnattr_setflags(&setup.attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's strings, which outlive the spawn call; the list must end in a
    // null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // posix_spawn returns its error code instead of setting errno, and takes args[0] as a path
    // without searching PATH.
    const int error = posix_spawn(&pid_, args[0], &setup.files, &setup.attributes, args.data(), environ);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
    if (!outcome_.ended) Stop(0);
}

const ChildProcess::Outcome& ChildProcess::Poll() {
    // A reaped process id may be given to another process, so it must not be waited on again.
    if (outcome_.ended) return outcome_;
    int status = 0;
    pid_t done = 0;
    do {
        // With WNOHANG a result of 0 means still running, which leaves the outcome untouched.
        done = waitpid(pid_, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == pid_) {
        outcome_.ended = true;
        if (WIFEXITED(status)) {
            outcome_.exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            outcome_.signal = WTERMSIG(status);
        }
    } else if (done < 0) {
        // Not our child any more (reaped elsewhere): nothing left to wait for.
        outcome_.ended = true;
    }
    return outcome_;
}

void ChildProcess::Stop(double graceSeconds) {
    if (Poll().ended) return;
    ::kill(-pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(graceSeconds);
    while (!Poll().ended && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kStopPoll);
    if (Poll().ended) return;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    // After SIGKILL this wait blocks until the child is collected, so that no zombie stays behind.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    outcome_.ended = true;
    outcome_.exitCode = -1;
    outcome_.signal = SIGKILL;
}

}  // namespace app
