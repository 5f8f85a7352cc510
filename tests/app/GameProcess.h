#pragma once
// Runs the real game executable from a shell script, as a tester would, and collects its
// exit code, standard output and standard error. The script sees the executable as
// $LANESWEEP.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/EngineFixture.h"

namespace apptest {

struct GameResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline GameResult RunShell(const std::string& script) {
    const testsupport::TempFolder scratch;
    const auto file = scratch.path() / "script.sh";
    std::ofstream(file) << "LANESWEEP=" << LANESWEEP_BIN_DIR << "/lanesweep\n" << script << "\n";
    const std::string command = "bash " + file.string() + " >" + (scratch.path() / "out").string() + " 2>" +
                                (scratch.path() / "err").string();
    const int status = std::system(command.c_str());
    GameResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(scratch.path() / "out");
    result.err = ReadText(scratch.path() / "err");
    return result;
}

inline GameResult RunGame(const std::string& arguments) { return RunShell("$LANESWEEP " + arguments); }

// A user namespace lets a test mount a small tmpfs (a disk that fills up) without root.
inline bool UserNamespacesAvailable() { return std::system("unshare -rm true >/dev/null 2>&1") == 0; }

// A prefix that runs a command without the power to ignore file permissions: root's
// capabilities are dropped, so a mode-000 file is unreadable as it is for a player.
// Empty when not root; nullopt when root and setpriv is missing.
inline std::optional<std::string> WithoutPermissionOverride() {
    if (geteuid() != 0) return std::string();
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) return std::nullopt;
    return std::string("setpriv --bounding-set -all --inh-caps -all ");
}

}  // namespace apptest
