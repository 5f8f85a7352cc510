#pragma once
// Runs the built game executable as a tester would from a shell, with its output and
// exit code; the one way tests start it.
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

struct GameOutput {
    int exitCode = 0;
    std::string out;  // standard output
    std::string err;  // standard error
};

// `arguments` are passed through the shell as written; `prefix` goes before the
// executable (an environment setting, xvfb-run).
GameOutput RunLanesweep(const std::string& arguments, const std::string& prefix = "");
// A bash script that sees the executable as $LANESWEEP.
GameOutput RunShell(const std::string& script);

// A user namespace lets a test mount a small tmpfs (a disk that fills up) without root.
bool UserNamespacesAvailable();
// A prefix that runs a command without the power to ignore file permissions: root's
// capabilities are dropped, so a mode-000 file is unreadable as it is for a player.
// Empty when not root; nullopt when root and setpriv is missing.
std::optional<std::string> WithoutPermissionOverride();

// A file's whole contents, empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace testsupport
