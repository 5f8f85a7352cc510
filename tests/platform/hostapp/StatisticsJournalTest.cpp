/*
 * Checks how a journal with a size cap rotates: three journals, opened in turn on one path, append
 * more than the cap holds, and the current and previous files are then measured.
 */
#include "platform/hostapp/StatisticsJournal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.h"

using hostapp::StatisticsJournal;

namespace {
size_t LinesIn(const std::filesystem::path& file) {
    std::ifstream in(file);
    size_t lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}
}  // namespace

TEST(StatisticsJournalTest, AFullFileBecomesThePreviousOneAndOnlyOnePreviousIsKept) {
    testsupport::TempFolder data;
    const auto file = data.path() / "host" / StatisticsJournal::kFileName;
    const auto previous = file.string() + StatisticsJournal::kPreviousSuffix;
    constexpr uintmax_t kCap = 1000;
    int64_t now = 0;
    size_t appended = 0;
    for (int run = 0; run < 3; ++run) {  // across runs as within one
        StatisticsJournal journal(
            file, [&] { return now++; }, kCap);
        for (int i = 0; i < 40; ++i, ++appended)
            journal.Append("Statistics", "onEvent", StatisticsJournal::Args(i, "level"));
        EXPECT_LT(std::filesystem::file_size(file), kCap);
        ASSERT_TRUE(std::filesystem::exists(previous));
        // The 200 bytes above the cap leave room for a last line that crosses it.
        EXPECT_LT(std::filesystem::file_size(previous), kCap + 200);
    }
    // Of the 120 lines appended, fewer remain, so an earlier previous file was replaced.
    EXPECT_LT(LinesIn(file) + LinesIn(previous), appended);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 2);

    // A file grown by an older build is rotated when the journal opens.
    std::ofstream(file, std::ios::app) << std::string(kCap, 'x') << "\n";
    // Opening alone must rotate; nothing is appended before the size is read.
    StatisticsJournal reopened(
        file, [&] { return now; }, kCap);
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}
