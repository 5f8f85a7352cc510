#include "app/ChildProcess.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

extern char** environ;

namespace app {

namespace {

constexpr auto kStopPoll = std::chrono::milliseconds(10);
constexpr int kFallbackFdLimit = 4096;

[[noreturn]] void FailChild(int report) {
    const int error = errno;
    (void)!::write(report, &error, sizeof error);
    _exit(127);
}

// In the child between fork and exec: only calls that are safe there. Reports a
// failure's errno through `report` and ends.
[[noreturn]] void StartChild(char* const* args, const char* outFile, const char* errFile, pid_t parent, int report) {
    const auto fail = [report] { FailChild(report); };
    // Its own group: a terminal's Ctrl-C reaches the tool, which stops the children itself.
    setpgid(0, 0);
    // The tool may ignore or catch signals; the child starts with the defaults.
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGPIPE}) sigaction(signal, &defaults, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ends (saving first, as a stopped run does) when the tool ends, however it ends;
    // armed, then checked, so a tool that was gone already is seen too.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    constexpr int kMode = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;
    const int out = open(outFile, kMode, 0644);
    if (out < 0 || dup2(out, STDOUT_FILENO) < 0) fail();
    const int err = open(errFile, kMode, 0644);
    if (err < 0 || dup2(err, STDERR_FILENO) < 0) fail();
    // None of the tool's other files, whatever flags they were opened with (the report
    // pipe too closes at the exec).
    if (close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int fd = STDERR_FILENO + 1; fd < kFallbackFdLimit; ++fd) {
            if (fd != report) close(fd);
        }
    }
    execve(args[0], args, environ);
    FailChild(report);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
                           const std::filesystem::path& errFile) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot start " + argv[0]);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) StartChild(args.data(), outFile.c_str(), errFile.c_str(), parent, report[1]);
    const int forkError = errno;
    close(report[1]);
    if (pid_ < 0) {
        close(report[0]);
        throw std::system_error(forkError, std::generic_category(), "cannot start " + argv[0]);
    }
    // The report pipe closes at the exec; anything in it is why the start failed.
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {}
    close(report[0]);
    if (got == sizeof error) {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
        outcome_.ended = true;
        throw std::system_error(error, std::generic_category(), "cannot start " + argv[0]);
    }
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
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    outcome_.ended = true;
    outcome_.exitCode = -1;
    outcome_.signal = SIGKILL;
}

}  // namespace app
