#pragma once
// A program started in the background with its output going to files, polled until it
// ends. Desktop tools run many at once (a sweep runs one game per seed); each child has
// its own process group, so stopping it also stops whatever it started.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace app {

class ChildProcess {
public:
    struct Outcome {
        bool ended = false;
        int exitCode = -1;  // -1 when a signal ended it
        int signal = 0;
    };

    // Starts argv[0] (a path) with its standard output and error written to the two
    // files. Throws std::system_error when it cannot start.
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& outFile,
                 const std::filesystem::path& errFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether it has ended, without waiting; once ended, the outcome stays.
    const Outcome& Poll();
    // Asks it to end (SIGTERM to its group), then forces it (SIGKILL) after graceSeconds.
    void Stop(double graceSeconds);
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    Outcome outcome_;
};

}  // namespace app
