/*
 * Formats console messages as lines and appends them to the log file a batch at a time. Awake
 * fixes the path, starts the file afresh and subscribes a listener that filters and queues;
 * FixedUpdate drains the queue into one write; Stop unsubscribes and then drains it a last time.
 * WriteToFile tells how many bytes got through, from which FixedUpdate works out the items to
 * queue again. A helper that did not set up keeps m_subscription at 0, which makes its Stop do
 * nothing.
 */
#include "foundation/DebugHelper.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"

namespace {

// Set while this class reports its own file error, so that the listener (called on
// the same thread) does not queue the report for the file that just failed.
thread_local bool tl_reportingOwnError = false;

// The result, with its terminator, must fit 64 bytes; strftime returns 0 for a longer one, which
// gives an empty string.
std::string LocalTime(std::chrono::system_clock::time_point time, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

// "HH:mm:ss.ff": hundredths of a second, cut, not rounded.
std::string LineTime(std::chrono::system_clock::time_point time) {
    const auto sinceEpoch = time.time_since_epoch();
    // Subtracting the floored second leaves 0 to 999 milliseconds: 129 is written as "12" and 50
    // as "05".
    const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(
                                sinceEpoch - std::chrono::floor<std::chrono::seconds>(sinceEpoch))
                                .count() /
                            10;
    return fmt::format("{}.{:02}", LocalTime(time, "%H:%M:%S"), hundredths);
}

// Appends `text` to the file (or replaces its contents); returns how many bytes
// reached it, and sets `error` when that is not all of them.
std::size_t WriteToFile(const std::filesystem::path& path, std::string_view text, bool replace, int& error) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_APPEND), 0644);
    if (file < 0) {
        error = errno;
        return 0;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(file, text.data() + done, text.size() - done);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno; it is treated as a full disk, which also keeps the
            // loop from spinning.
            error = written < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    // A failing close can be the first sign that data was lost, so a complete write then counts as
    // nothing written. After a short write the earlier error is kept.
    if (::close(file) != 0 && done == text.size()) {
        error = errno;
        return 0;
    }
    return done;
}

}  // namespace

DebugHelper::~DebugHelper() { Stop(); }

DebugHelper::LogLevel DebugHelper::LevelOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Log:
            return LogLevel::LOG;
        case engine::LogType::Warning:
            return LogLevel::WARNING;
        case engine::LogType::Assert:
        case engine::LogType::Error:
        case engine::LogType::Exception:
            return LogLevel::ERROR;
    }
    return LogLevel::LOG;
}

void DebugHelper::Awake() {
    // A duplicate returns before m_active is set and before it subscribes, so its FixedUpdate and
    // Stop have no effect while it waits to be destroyed.
    if (m_isInited) {
        engine::Console::Log(std::string(EXISTED_MESSAGE));
        gameObject().engine().Destroy(gameObject());
        return;
    }
    m_isInited = true;
    m_active = true;
    gameObject().MarkSurvivesSceneLoad();

    const auto now = std::chrono::system_clock::now();
    logFolder = engine::Application::persistentDataPath();
    logFilename = IsSameFile ? std::string(SAME_FILE_NAME) : "Log" + LocalTime(now, "%Y%m%d%H%M%S") + ".txt";
    path = logFolder / logFilename;

    std::error_code folderError;  // a folder that cannot be made shows as the file error below
    std::filesystem::create_directories(logFolder, folderError);
    const std::string head = fmt::format("[{}] - {}\n", productName, LocalTime(now, "%Y/%m/%d %H:%M:%S"));
    int error = 0;
    // Replacing the contents means that with IsSameFile each launch discards the previous log.
    if (WriteToFile(path, head, true, error) != head.size()) ReportError("cannot create", error);

    // Logged before the subscription, so this message stays out of the file; the one after it
    // passes through the listener.
    engine::Console::Log(std::string(CREATED_MESSAGE) + path.string());
    m_vLogs = std::make_shared<LogInbox<LogItem>>(MAX_PENDING_LOGS);
    // The listener captures the queue and the level rather than this object, so it stays valid if
    // a late call outlives the helper. Changing SaveLogLevel after Awake has no effect.
    m_subscription =
        engine::Console::Subscribe([inbox = m_vLogs, saveLevel = SaveLogLevel](const engine::LogMessage& message) {
            if (tl_reportingOwnError) return;
            if (static_cast<int>(LevelOf(message.type)) < static_cast<int>(saveLevel)) return;
            // Stamped on arrival, so a line that waits out a failing spell still shows when its
            // message came.
            inbox->Push(LogItem{message.text, message.stackTrace, message.type, std::chrono::system_clock::now()});
        });
    engine::Console::Log(std::string(STARTED_MESSAGE));
}

void DebugHelper::FixedUpdate() {
    if (!m_active || !m_vLogs) return;
    LogInbox<LogItem>::Batch batch = m_vLogs->TakeAll();
    if (batch.items.empty() && batch.dropped == 0) return;

    std::string text;
    std::vector<std::size_t> lineEnds;  // end of the dropped-count line (if any), then of each item's
    lineEnds.reserve(batch.items.size() + 1);
    const std::size_t countLines = batch.dropped > 0 ? 1 : 0;
    if (countLines > 0) {
        // This line carries the time of writing and goes out whatever SaveLogLevel is.
        text += fmt::format("{}-[{}]", LineTime(std::chrono::system_clock::now()),
                            engine::LogTypeName(engine::LogType::Warning));
        text += fmt::format(fmt::runtime(DROPPED_MESSAGE), batch.dropped);
        text += '\n';
        lineEnds.push_back(text.size());
    }
    for (const LogItem& item : batch.items) {
        text += FormatLine(item);
        text += '\n';
        // Offsets are kept per item because a message or stack trace may itself contain line
        // breaks.
        lineEnds.push_back(text.size());
    }

    int error = 0;
    const std::size_t written = WriteToFile(path, text, false, error);
    if (written == text.size()) {
        // Ends the failing spell, so the next failure is reported again.
        m_reportedError = false;
        return;
    }

    // Lines that did not reach the file whole go back to the front of the queue.
    std::size_t wholeLines = 0;
    while (wholeLines < lineEnds.size() && lineEnds[wholeLines] <= written) ++wholeLines;
    // With the count line ending at byte 70, items at 100 and 150, and 120 bytes written, two
    // lines are whole: the count is cleared and one item erased. The second item was cut part way,
    // so it is queued again in full.
    if (countLines > 0 && wholeLines > 0) batch.dropped = 0;  // the count line made it
    const std::size_t itemsWritten = wholeLines > countLines ? wholeLines - countLines : 0;
    batch.items.erase(batch.items.begin(), batch.items.begin() + static_cast<std::ptrdiff_t>(itemsWritten));
    m_vLogs->PutBack(std::move(batch));
    if (!m_reportedError) {
        m_reportedError = true;
        ReportError("cannot write", error);
    }
}

std::string DebugHelper::FormatLine(const LogItem& item) {
    std::string line =
        fmt::format("{}-[{}]{}", LineTime(item.time), engine::LogTypeName(item.logType), item.messageString);
    if (LevelOf(item.logType) == LogLevel::ERROR) {
        line += "==>";
        line += item.stackTrace;
    }
    return line;
}

void DebugHelper::OnRelease() { Stop(); }

void DebugHelper::Stop() {
    // Makes a second call harmless: the destructor runs this again after OnRelease.
    if (m_subscription == 0) return;
    engine::Console::Unsubscribe(m_subscription);
    m_subscription = 0;
    // Runs after unsubscribing, so the final batch is taken once new messages have stopped being
    // sent here.
    FixedUpdate();
}

std::size_t DebugHelper::PendingCount() const { return m_vLogs ? m_vLogs->Size() : 0; }

void DebugHelper::ReportError(const std::string& what, int error) {
    tl_reportingOwnError = true;
    engine::Console::Error(fmt::format("DebugHelper: {} {}: {}", what, path.string(),
                                       std::error_code(error, std::generic_category()).message()));
    tl_reportingOwnError = false;
}
