#pragma once
// The engine's log console. Messages carry a type and a stack-trace text; they go to
// stderr (when echo is on) and to every subscriber, on the thread that wrote them.
// Subscribers that need the main thread queue the messages themselves. Warnings and
// errors reach stderr even without echo, except quiet ones: a feature that is off
// (no keys, no sound card) is worth a line in the log, not on every start.
#include <functional>
#include <string>

namespace engine {

enum class LogType { Log, Warning, Error, Assert, Exception };

const char* LogTypeName(LogType type);

struct LogMessage {
    std::string text;
    std::string stackTrace;
    LogType type = LogType::Log;
    bool quiet = false;  // on stderr only when echo is on
};

class Console {
public:
    using Listener = std::function<void(const LogMessage&)>;

    static void Log(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    // A warning the log keeps and stderr shows only when echo is on (--log).
    static void QuietWarning(const std::string& text);
    static void Write(const LogMessage& message);

    // Called on the writing thread, possibly several at once; the listener must be
    // thread-safe. Returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);

    // Whether messages are echoed to stderr (warnings and errors, but quiet ones, always are).
    static void SetEcho(bool echo);

    // Drops every subscriber and turns echo off, for the next engine in this process.
    static void ResetStatics();
};

}  // namespace engine
