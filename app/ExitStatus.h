#pragma once
// The exit codes of the game executable, in one place, so that a shell script or a
// sweep can tell a finished run from a failed, refused or stopped one.
#include <stdexcept>
#include <string>

namespace app {

inline constexpr int kExitOk = 0;
// A run or command failed: a start that could not read or write what it needs, or
// progress that did not reach the store.
inline constexpr int kExitFailure = 1;
// A bad option, or a data folder already in use by another run.
inline constexpr int kExitUsage = 2;
// A run stopped by a signal (after saving) exits as a shell reports a killed command.
inline constexpr int ExitForSignal(int signal) { return 128 + signal; }

// An error that ends the process with a given exit code; main prints its message.
class ExitError : public std::runtime_error {
public:
    ExitError(int exitCode, const std::string& message) : std::runtime_error(message), exitCode_(exitCode) {}
    int exitCode() const { return exitCode_; }

private:
    int exitCode_;
};

}  // namespace app
