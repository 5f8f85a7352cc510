/*
 * Runs the game through the shell, taking standard output from a pipe and standard error from a
 * scratch file, and reads and writes whole files for tests.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace testsupport {

GameOutput RunLanesweep(const std::string& arguments, const std::string& prefix) {
    TempFolder scratch;
    const std::filesystem::path errFile = scratch.path() / "stderr.txt";
    const std::string command = prefix + (prefix.empty() ? "" : " ") + std::string(LANESWEEP_BIN_DIR) + "/lanesweep " +
                                arguments + " 2>" + errFile.string();
    GameOutput output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "", "popen failed"};
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.out.append(buffer, read);
    // Waits for the process to end, so the error file is complete when read below.
    const int status = pclose(pipe);
    // An exit with 3 gives 3, while death by a signal gives -1, the same value as a failed popen.
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    output.err = ReadText(errFile);
    return output;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace testsupport
