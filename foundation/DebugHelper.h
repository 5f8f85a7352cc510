#pragma once
// Copies the engine's console messages into a text file in the persistent data folder.
// Messages may arrive on any thread: they wait in a locked queue, and the main thread
// writes them to the file in FixedUpdate. A scene component on an object that survives
// scene loads; one per process.
//
// Awake: the first DebugHelper of the process sets up (file, head line, subscription);
// a later one logs "existed logfile object，break", stays inert and destroys its own
// object. FixedUpdate writes every queued message. On destruction (and when the engine
// frees it without hooks) it stops listening and writes what is still queued.
//
// While the file cannot be written, messages stay queued, at most MAX_PENDING_LOGS of
// them; beyond that the oldest are dropped and counted, and the count is written as one
// line once the file can be written again. The error is reported on the console once
// per failing spell, and that report is not copied into the queue.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/LogInbox.h"
#include "foundation/MonoSingletonManager.h"
#include "platform/engine/Console.h"

class DebugHelper : public MonoSingletonManager<DebugHelper> {
public:
    enum class LogLevel { LOG = 0, WARNING = 1, ERROR = 2 };

    struct LogItem {
        std::string messageString;
        std::string stackTrace;
        engine::LogType logType = engine::LogType::Log;
        std::chrono::system_clock::time_point time;  // when it was received
    };

    static constexpr std::string_view EXISTED_MESSAGE = "existed logfile object，break";
    static constexpr std::string_view CREATED_MESSAGE = "日志文件已创建：";
    static constexpr std::string_view STARTED_MESSAGE = "日志系统已启动";
    static constexpr std::string_view SAME_FILE_NAME = "Log.txt";
    static constexpr std::string_view DEFAULT_PRODUCT_NAME = "Lane Sweep 3D";
    // Bounds the queue while the file cannot be written.
    static constexpr std::size_t MAX_PENDING_LOGS = 10000;
    // The line written in place of dropped messages; {} is their number.
    static constexpr std::string_view DROPPED_MESSAGE =
        "{} console messages dropped while the log file could not be written";

    // Set in the scene, before Awake.
    LogLevel SaveLogLevel = LogLevel::LOG;          // lowest level written to the file
    bool IsSameFile = false;                        // every launch writes to "Log.txt"
    std::string productName{DEFAULT_PRODUCT_NAME};  // for the head line

    DebugHelper() = default;
    ~DebugHelper() override;
    DebugHelper(const DebugHelper&) = delete;
    DebugHelper& operator=(const DebugHelper&) = delete;

    void Awake() override;
    // Writes every queued message to the file, oldest first.
    void FixedUpdate() override;

    // The line written for one message: "HH:mm:ss.ff-[Type]message", and for errors
    // "==>" and the stack trace after it.
    static std::string FormatLine(const LogItem& item);

    bool IsActive() const { return m_active; }
    const std::filesystem::path& LogFilePath() const { return path; }
    std::size_t PendingCount() const;
    // Whether a DebugHelper has been set up in this process.
    static bool IsInited() { return m_isInited; }
    // Lets the next engine in this process set up a helper again.
    static void ResetStatics() { m_isInited = false; }
    static LogLevel LevelOf(engine::LogType type);

protected:
    // Stops receiving console messages and writes the ones still queued.
    void OnRelease() override;

private:
    void Stop();

    void ReportError(const std::string& what, int error);

    static inline bool m_isInited = false;
    // Shared with the console listener: a message in flight on another thread may
    // still arrive after this object has unsubscribed.
    std::shared_ptr<LogInbox<LogItem>> m_vLogs;
    std::filesystem::path logFolder;
    std::string logFilename;
    std::filesystem::path path;
    int m_subscription = 0;
    bool m_active = false;
    bool m_reportedError = false;
};
