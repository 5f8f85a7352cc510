/*
 * Reads and writes one file through a position that the caller passes in and gets back. A position
 * of -1 appends. Reading moves the position on, while writing only reports where the bytes went.
 * The stream stays open between calls and must be closed when changing from reading to writing.
 */
#include "storage/ByteFileRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StorageFixture.h"

using storage::ByteFileRecorder;
using ::testing::ElementsAre;

class ByteFileRecorderTest : public StorageFixture {};

TEST_F(ByteFileRecorderTest, WritesAtAnOffsetOrAppendsAndReadsBack) {
    ByteFileRecorder recorder(dataDir / "raw", "file");
    std::vector<uint8_t> buffer(4);
    int64_t position = 0;
    EXPECT_EQ(recorder.Read(buffer, 4, position), 0);  // no file yet
    EXPECT_EQ(recorder.GetFileSize(), -1);

    const std::vector<uint8_t> data = {1, 2, 3, 4, 5};
    position = -1;
    ASSERT_TRUE(recorder.Write(data, 0, 3, position));
    EXPECT_EQ(position, 0);  // the append offset is given back, not advanced
    position = -1;
    // The two numbers are start and end in the data, end excluded, so 3 and 5 write the bytes 4
    // and 5.
    ASSERT_TRUE(recorder.Write(data, 3, 5, position));
    EXPECT_EQ(position, 3);
    position = 1;
    // Overwrites one byte in place: 1 2 3 4 5 becomes 1 5 3 4 5, and the size stays 5.
    ASSERT_TRUE(recorder.Write(data, 4, 5, position));
    EXPECT_EQ(recorder.GetFileSize(), 5);
    recorder.CloseFileStream();

    position = 1;
    EXPECT_EQ(recorder.Read(buffer, 4, position), 4);
    EXPECT_EQ(position, 5);
    EXPECT_THAT(buffer, ElementsAre(5, 3, 4, 5));
    // A short buffer is replaced by one for the whole file.
    std::vector<uint8_t> small;
    position = 0;
    EXPECT_EQ(recorder.Read(small, 2, position), 5);
    EXPECT_THAT(small, ElementsAre(1, 5, 3, 4, 5));
}

TEST_F(ByteFileRecorderTest, WritingWhileOpenForReadingFails) {
    WriteBytes(dataDir / "raw" / "file", {1, 2});
    ByteFileRecorder recorder(dataDir / "raw", "file");
    std::vector<uint8_t> buffer(2);
    int64_t position = 0;
    recorder.Read(buffer, 2, position);
    try {
        recorder.Write(buffer, 0, 2, position);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Should call CloseFileStream on Read finished.");
    }
    recorder.CloseFileStream();
    EXPECT_TRUE(recorder.Write(buffer, 0, 2, position));
}

TEST_F(ByteFileRecorderTest, AWriteErrorIsLoggedAndReported) {
    std::filesystem::create_directories(dataDir / "raw");
    // On Linux each write to this device fails as if the disk were full.
    std::filesystem::create_symlink("/dev/full", dataDir / "raw" / "file");
    ByteFileRecorder recorder(dataDir / "raw", "file");
    const std::vector<uint8_t> data = {1};
    int64_t position = 0;
    EXPECT_FALSE(recorder.Write(data, 0, 1, position));
    EXPECT_THAT(recorder.LastError(), ::testing::HasSubstr("No space left on device"));
    EXPECT_THAT(Warnings(), ElementsAre(recorder.LastError()));
    // The failed write has closed the stream itself.
    EXPECT_FALSE(recorder.IsOpen());
}
