/*
 * Stores 32-bit integers at a fixed width and checks the values, file sizes and warnings that come
 * back. A recorder gets a folder and a width, then a name through SetFileName before it appends or
 * reads. Some tests write the bytes themselves, so that reading is checked apart from appending.
 */
#include "storage/IntegerFileRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StorageFixture.h"

using storage::IntegerFileRecorder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class IntegerFileRecorderTest : public StorageFixture {};

TEST_F(IntegerFileRecorderTest, ValuesAreTruncatedToTheirWidthAndReadBackUnsignedOrSigned) {
    struct Case {
        int bytesPerItem;
        std::vector<int32_t> read;
        size_t fileSize;
    };
    const std::vector<int32_t> values = {1, -1, 300, 65536 + 7};
    // A width keeps the low bytes: 300 becomes 300 - 256 = 44 in one byte, and 65543 becomes 7 in
    // one or two. Widths 1 and 2 read back unsigned, so -1 survives at width 4 alone.
    for (const Case& c :
         {Case{1, {1, 255, 44, 7}, 4}, Case{2, {1, 65535, 300, 7}, 8}, Case{4, {1, -1, 300, 65543}, 16}}) {
        IntegerFileRecorder recorder(dataDir / "ints", c.bytesPerItem);
        recorder.SetFileName("w" + std::to_string(c.bytesPerItem));
        ASSERT_TRUE(recorder.Append(values));
        EXPECT_EQ(std::filesystem::file_size(recorder.FilePath()), c.fileSize);
        EXPECT_EQ(recorder.Read(), c.read) << c.bytesPerItem;
    }
}

TEST_F(IntegerFileRecorderTest, TwoBytesFFFFReadAs65535) {
    WriteBytes(dataDir / "ints" / "two", {0xFF, 0xFF});
    IntegerFileRecorder recorder(dataDir / "ints", 2);
    recorder.SetFileName("two");
    EXPECT_THAT(recorder.Read(), ElementsAre(65535));
}

TEST_F(IntegerFileRecorderTest, AppendsKeepAddingAndARangeAppendsPartOfAList) {
    IntegerFileRecorder recorder(dataDir / "ints", 4);
    recorder.SetFileName("list");
    EXPECT_TRUE(recorder.Read().empty());
    const std::vector<int32_t> values = {10, 20, 30, 40};
    // The end is exclusive: 1 to 3 writes 20 and 30.
    recorder.Append(values, 1, 3);
    recorder.Append(values, 0, 1);
    recorder.CloseFileStream();
    recorder.Append(values, 3, 4);
    EXPECT_THAT(recorder.Read(), ElementsAre(20, 30, 10, 40));
    EXPECT_THROW(recorder.Append(values, 2, 5), std::out_of_range);

    recorder.ClearRecord();
    EXPECT_FALSE(std::filesystem::exists(recorder.FilePath()));
    EXPECT_TRUE(recorder.Read().empty());
}

TEST_F(IntegerFileRecorderTest, AValueCutShortIsIgnoredAndThenWrittenOver) {
    WriteBytes(dataDir / "ints" / "cut", {1, 0, 2, 0, 3});
    IntegerFileRecorder recorder(dataDir / "ints", 2);
    recorder.SetFileName("cut");
    EXPECT_THAT(recorder.Read(), ElementsAre(1, 2));
    // The 9 must start at offset 4, over the stray byte. Behind it, at offset 5, it would be out
    // of step with the two-byte items.
    recorder.Append(std::vector<int32_t>{9});
    EXPECT_THAT(recorder.Read(), ElementsAre(1, 2, 9));
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("cut-short value at offset 4")));
}

TEST_F(IntegerFileRecorderTest, OnlyOneTwoOrFourBytesPerItem) {
    try {
        IntegerFileRecorder recorder(dataDir, 3);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "bytesPerItem=3 should be 1 or 2, 4.");
    }
}
