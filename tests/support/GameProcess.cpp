/*
 * Runs the game or a bash script through the shell and hands back the exit code with both output
 * streams. Each run keeps its files in its own scratch folder, so results are read into strings
 * before that folder goes. The remaining helpers probe what the machine permits and read or write
 * whole files.
 */
#include "support/GameProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/EngineFixture.h"

namespace testsupport {

GameOutput RunLanesweep(const std::string& arguments, const std::string& prefix) {
    TempFolder scratch;
    // Standard error goes to a file because the pipe carries only standard output; this keeps the
    // two apart without draining two pipes at once.
    const std::filesystem::path errFile = scratch.path() / "stderr.txt";
    const std::string command = prefix + (prefix.empty() ? "" : " ") + std::string(LANESWEEP_BIN_DIR) + "/lanesweep " +
                                arguments + " 2>" + errFile.string();
    GameOutput output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "", "popen failed"};
    char buffer[4096];
    size_t read = 0;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.out.append(buffer, read);
    const int status = pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited for the command to end.
    output.err = ReadText(errFile);
    return output;
}

GameOutput RunShell(const std::string& script) {
    const TempFolder scratch;
    const auto file = scratch.path() / "script.sh";
    // The variable is not exported: the script can expand it, but programs it starts do not
    // inherit it.
    WriteText(file, "LANESWEEP=" + std::string(LANESWEEP_BIN_DIR) + "/lanesweep\n" + script + "\n");
    const std::string command =
        "bash " + file.string() + " >" + (scratch.path() / "out").string() + " 2>" + (scratch.path() / "err").string();
    const int status = std::system(command.c_str());
    GameOutput output;
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    output.out = ReadText(scratch.path() / "out");
    output.err = ReadText(scratch.path() / "err");
    return output;
}

// Tries a real namespace, since unshare may be installed yet refused.
bool UserNamespacesAvailable() { return std::system("unshare -rm true >/dev/null 2>&1") == 0; }

std::optional<std::string> WithoutPermissionOverride() {
    if (geteuid() != 0) return std::string();
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) return std::nullopt;
    return std::string("setpriv --bounding-set -all --inh-caps -all ");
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
