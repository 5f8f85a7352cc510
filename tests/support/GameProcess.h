#pragma once
// Runs the built game executable as a tester would from a shell, with its output and
// exit code.
#include <filesystem>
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

// A file's whole contents, empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

}  // namespace testsupport
