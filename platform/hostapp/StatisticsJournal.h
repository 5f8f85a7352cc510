#pragma once
// What the maker's statistics server would receive: every statistic call of the host
// SDKs, appended as one JSON object per line to <data>/host/statistics.jsonl and kept
// in memory. Each line: {"class", "method", "args" (in Java argument order), "time_ms"}.
// Secrets handed to the host are recorded only as given or not (Secret()).
// The file is rotated so that it never grows without end: once it holds kMaxFileBytes
// it becomes statistics.jsonl.1 (replacing an older one) and a new file starts.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace hostapp {

struct StatisticRecord {
    std::string className;
    std::string method;
    nlohmann::json args;  // an array
    int64_t timeMs = 0;
};

class StatisticsJournal {
public:
    static constexpr const char* kFileName = "statistics.jsonl";
    static constexpr const char* kSecretGiven = "<set>";
    static constexpr const char* kPreviousSuffix = ".1";
    // About six thousand levels of play.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{1} << 20;

    // Opens `file` for appending (creating its folder). A file that cannot be opened is
    // reported once on the console; records are then kept in memory only.
    StatisticsJournal(std::filesystem::path file, std::function<int64_t()> clockMs,
                      uintmax_t maxFileBytes = kMaxFileBytes);

    // Appends one line and flushes it, so a reader sees it at once.
    void Append(const std::string& className, const std::string& method, nlohmann::json args);

    const std::vector<StatisticRecord>& records() const { return records_; }
    std::vector<StatisticRecord> RecordsOf(const std::string& method) const;
    const std::filesystem::path& file() const { return file_; }
    // The journal's clock, ms since 1970 UTC.
    int64_t nowMs() const { return clockMs_(); }

    // A JSON array of the arguments, in the order given.
    template <class... T>
    static nlohmann::json Args(const T&... values) {
        nlohmann::json args = nlohmann::json::array();
        (args.push_back(values), ...);
        return args;
    }

    // How a secret appears in a record: "<set>" when given, "" when not.
    static nlohmann::json Secret(const std::string& value) { return value.empty() ? "" : kSecretGiven; }

private:
    void Open();
    // Moves a full file to the previous file's place and opens a new one.
    void RotateIfFull();

    std::filesystem::path file_;
    uintmax_t maxFileBytes_;
    uintmax_t fileBytes_ = 0;
    std::function<int64_t()> clockMs_;
    std::ofstream out_;
    std::vector<StatisticRecord> records_;
};

}  // namespace hostapp
