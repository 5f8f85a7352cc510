/*
 * Runs an external program and reports how it ended, either through a shell or directly with its
 * output captured. StartProcess first fills in the placeholders, then takes one of the two routes.
 * The direct route spawns the child with two pipes, closes the parent's write ends, reads both
 * pipes to their end and only then waits for the exit status. That order matters, since a
 * different one can block forever. Calls block until the program has finished, and system failures
 * surface as std::system_error.
 */
#include "foundation/ProcessStarter.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"

extern char** environ;

namespace foundation {

namespace {

constexpr size_t kReadChunk = 4096;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the pattern, such
    // as "a" by "aa", does not loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string Trim(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // For blank text the forward search stops at the end and the backward one at the beginning, so
    // first is not before last and the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

std::string Join(const std::string& command, const std::vector<std::string>& arguments) {
    std::string line = command;
    for (const auto& argument : arguments) line += " " + argument;
    return line;
}

// The code is a parameter because posix_spawnp returns its error, while the other calls here leave
// it in errno.
[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// Closes its descriptors on every way out.
struct Pipe {
    std::array<int, 2> fd = {-1, -1};
    Pipe() {
        // Close-on-exec keeps these descriptors out of other programs started meanwhile. The
        // copies that dup2 makes in the child do not carry the flag, so its output still reaches
        // the pipe.
        if (pipe2(fd.data(), O_CLOEXEC) != 0) ThrowErrno(errno, "ProcessStarter: cannot create a pipe");
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    void CloseRead() { Close(fd[0]); }
    void CloseWrite() { Close(fd[1]); }
    static void Close(int& d) {
        if (d >= 0) ::close(d);
        // The -1 marks the end as closed, so the destructor does not close a number the system may
        // have handed to another file by then.
        d = -1;
    }
};

struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
};

// Starts argv[0] (looked up in PATH), optionally with its standard output and error
// going to the given pipes, and gives its process id.
pid_t Spawn(const std::vector<std::string>& argv, Pipe* out, Pipe* err) {
    // The child performs these actions in the order they are added: the pipe ends must be copied
    // onto standard output and error before everything above those is closed.
    FileActions files;
    if (out) posix_spawn_file_actions_adddup2(&files.actions, out->fd[1], STDOUT_FILENO);
    if (err) posix_spawn_file_actions_adddup2(&files.actions, err->fd[1], STDERR_FILENO);
    // None of the game's other open files (its store, journals, sockets).
    posix_spawn_file_actions_addclosefrom_np(&files.actions, STDERR_FILENO + 1);
    // The pointers borrow from argv's strings, which outlive the spawn call. The list must end
    // with a null pointer.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &files.actions, nullptr, args.data(), environ);
    if (error != 0) ThrowErrno(error, "ProcessStarter: cannot start " + argv[0]);
    return pid;
}

void Wait(pid_t pid, ProcessResult& result) {
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR means try again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) ThrowErrno(errno, "ProcessStarter: cannot wait for the program");
    }
    // A program that exits with 3 gives exitCode 3; one killed by signal 9 gives exitCode -1 and
    // signal 9.
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.exitCode = -1;
        result.signal = WTERMSIG(status);
    }
}

// Reads both pipes to their end together, so neither can fill up and stall the program.
void ReadBoth(Pipe& out, Pipe& err, std::string& outText, std::string& errText) {
    std::array<char, kReadChunk> buffer;
    std::array<pollfd, 2> fds = {{{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}}};
    std::array<std::string*, 2> texts = {&outText, &errText};
    int open = 2;
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, "ProcessStarter: cannot read the program's output");
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            // poll skips entries with a negative descriptor, which is how a finished pipe stays in
            // the array without waking the loop.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            // Only one read per wake-up, because a second could block while the other pipe fills.
            // A hang-up also sets revents, so the read that returns 0 is reached.
            const ssize_t n = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                texts[i]->append(buffer.data(), static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;  // end of output (or a broken pipe): stop polling it
                --open;
            }
        }
    }
}

// Runs the line with the parent's own output streams, so the result carries the exit status but no
// captured text. The sign of shellExitType picks the ending added to the line, and 0 adds none.
ProcessResult RunShell(const std::string& fullCommand, int shellExitType) {
    if (fullCommand.find('\'') != std::string::npos) {
        throw std::invalid_argument("Single quote is not supported in full command: " + fullCommand);
    }
    std::string line = fullCommand;
    if (shellExitType > 0) {
        line += ProcessStarter::ExitAfterCommand;
    } else if (shellExitType < 0) {
        line += ProcessStarter::WaitBeforeExit;
    }
    ProcessResult result;
    Wait(Spawn({ProcessStarter::Shell, "-c", line}, nullptr, nullptr), result);
    return result;
}

}  // namespace

ProcessResult ProcessStarter::StartProcess(std::string command, std::vector<std::string> arguments, bool openShell,
                                           int shellExitType, const KeyValues& keyValues) {
    // Pairs are applied one after another, so a value containing the placeholder of a later pair
    // is expanded too.
    for (const auto& [key, value] : keyValues) {
        const std::string placeholder = "${" + key + "}";
        ReplaceAll(command, placeholder, value);
        for (auto& argument : arguments) ReplaceAll(argument, placeholder, value);
    }
    if (openShell) return RunShell(Join(command, arguments), shellExitType);

    // Checked after the substitution, so whitespace brought in by a value is refused as well. The
    // arguments may hold spaces, since each one stays a separate argv entry.
    const bool blank = command.empty() || std::any_of(command.begin(), command.end(),
                                                      [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) throw std::invalid_argument("Command should be an application name without arguments.");

    std::vector<std::string> argv;
    argv.reserve(arguments.size() + 1);
    argv.push_back(command);
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    Pipe out;
    Pipe err;
    const pid_t pid = Spawn(argv, &out, &err);
    // Without this the parent would hold the pipes open for writing, and ReadBoth would never see
    // their end.
    out.CloseWrite();
    err.CloseWrite();
    ProcessResult result;
    try {
        ReadBoth(out, err, result.output, result.error);
    } catch (...) {
        // Closing our ends stops a program still writing, so it can be reaped.
        out.CloseRead();
        err.CloseRead();
        Wait(pid, result);
        throw;
    }
    // Waiting before reading could hang, as a program blocked on a full pipe never exits.
    Wait(pid, result);

    const std::string prefix = sLogCommands ? Join(command, arguments) + "\n" : std::string();
    engine::Console::Log(prefix + Trim(result.output) + "\n");
    const std::string error = Trim(result.error);
    if (!error.empty()) engine::Console::Warning(error);
    // Standard output comes first and standard error after it, untrimmed, so their order in time
    // is not kept. Outside batch mode text stays as it was.
    if (IsBatchMode()) result.text = result.output + result.error;
    return result;
}

bool ProcessStarter::IsBatchMode() { return engine::Application::isHeadless(); }

void ProcessStarter::OpenFileExplorer(const std::string&) {}

}  // namespace foundation
