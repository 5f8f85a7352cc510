#pragma once
// Starts other programs from desktop tools: directly, with an argument vector that no
// shell ever sees, or, only when the caller asks for it, as a shell command line.
// Output of a direct start is captured, logged and reported with the exit code.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace foundation {

struct ProcessResult {
    // The exit status, or -1 when a signal ended the program (see signal).
    int exitCode = -1;
    int signal = 0;
    std::string output;  // standard output, as UTF-8 text
    std::string error;   // standard error
    // What StartProcess gives back: in batch mode the output and then the error text,
    // otherwise nothing. Never set for a shell command, whose output is not captured.
    std::optional<std::string> text;
};

class ProcessStarter {
public:
    using KeyValues = std::vector<std::pair<std::string, std::string>>;

    static inline bool sLogCommands = true;
    static constexpr const char* Shell = "/bin/sh";
    static constexpr const char* ExitAfterCommand = " ; exit; ";
    static constexpr const char* WaitBeforeExit = " ; echo Press enter to exit: ; read n && exit; ";

    // Replaces every "${key}" in command and arguments by its value, then
    // - without openShell: starts the program `command` (a name without blanks, looked up
    //   in PATH) with these arguments, waits for it and logs its trimmed output (and its
    //   trimmed error output as a warning);
    // - with openShell: runs command + " " + the arguments joined by spaces as one shell
    //   command line in the current terminal, followed by an exit (shellExitType > 0) or a
    //   prompt that waits for enter (shellExitType < 0); its output is not captured.
    // Throws std::invalid_argument for a command with blanks or a shell line with a single
    // quote, std::system_error when the program cannot be started.
    static ProcessResult StartProcess(std::string command, std::vector<std::string> arguments, bool openShell = false,
                                      int shellExitType = 0, const KeyValues& keyValues = {});
    // Whether the application runs without a window, as tools run from scripts do.
    static bool IsBatchMode();
    // Desktop file browsers are outside what the tools need; nothing happens.
    static void OpenFileExplorer(const std::string& path);
};

}  // namespace foundation
