/*
 * Records statistic calls in memory and, while the file is usable, as lines on disk. Append writes
 * and flushes the line, adds its size to a running count and rotates once the limit is reached.
 * The count starts from the file's size on opening, so content from earlier runs counts towards
 * the limit.
 */
#include "platform/hostapp/StatisticsJournal.h"

#include "platform/engine/Console.h"

namespace hostapp {

StatisticsJournal::StatisticsJournal(std::filesystem::path file, std::function<int64_t()> clockMs,
                                     uintmax_t maxFileBytes)
    : file_(std::move(file)), maxFileBytes_(maxFileBytes), clockMs_(std::move(clockMs)) {
    Open();
    // A file left full by an earlier run is rotated before the first record.
    RotateIfFull();
}

void StatisticsJournal::Open() {
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_) {
        engine::Console::Error("host statistics: cannot open " + file_.string() + " for appending (" +
                               (error ? error.message() : std::string("open failed")) +
                               "); statistics are kept in memory only");
        return;
    }
    std::error_code sizeError;
    fileBytes_ = std::filesystem::file_size(file_, sizeError);
    if (sizeError) fileBytes_ = 0;
}

void StatisticsJournal::RotateIfFull() {
    // The check follows the write, so the line that crosses the limit stays in the old file: with
    // a limit of 1000, 990 bytes plus a line of 50 rotates at 1040.
    if (!out_ || fileBytes_ < maxFileBytes_) return;
    out_.close();
    std::error_code error;
    std::filesystem::rename(file_, file_.string() + kPreviousSuffix, error);
    if (error) {
        engine::Console::Error("host statistics: cannot rotate " + file_.string() + " (" + error.message() +
                               "); statistics are kept in memory only");
        return;
    }
    Open();
}

void StatisticsJournal::Append(const std::string& className, const std::string& method, nlohmann::json args) {
    StatisticRecord record{className, method, std::move(args), clockMs_()};
    if (out_) {
        const nlohmann::json line = {
            {"class", record.className}, {"method", record.method}, {"args", record.args}, {"time_ms", record.timeMs}};
        // Invalid UTF-8 is replaced, as dump would otherwise throw; line breaks inside strings are
        // escaped, which keeps one record on one line.
        const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
        out_ << text;
        out_.flush();
        // The stream stays failed after this, so later records skip the file and go to memory
        // alone.
        if (!out_) engine::Console::Error("host statistics: writing " + file_.string() + " failed");
        fileBytes_ += text.size();
        RotateIfFull();
    }
    // Moved last, because the line above is built from the record.
    records_.push_back(std::move(record));
}

std::vector<StatisticRecord> StatisticsJournal::RecordsOf(const std::string& method) const {
    std::vector<StatisticRecord> found;
    for (const StatisticRecord& record : records_) {
        if (record.method == method) found.push_back(record);
    }
    return found;
}

}  // namespace hostapp
