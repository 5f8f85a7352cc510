#pragma once
// Runs a program of this build (or a script of the source tree) as a user would from a
// shell, and gives back what it printed and its exit code.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

struct ProgramOutput {
    int exitCode = -1;
    std::string text;  // standard output (and standard error when asked)
};

// `command` is a shell line; the caller quotes its arguments.
inline ProgramOutput RunCommandLine(const std::string& command) {
    ProgramOutput output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, read);
    const int status = pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

inline std::string GameBinary() { return std::string(LANESWEEP_BIN_DIR) + "/lanesweep"; }

}  // namespace testsupport
