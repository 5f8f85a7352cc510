/*
 * Packs strings and numbers into a byte buffer at an index and reads them back. Each call moves
 * the index past its field, so fields are read in the order and with the widths they were written.
 * A call that fails leaves the index where it was.
 */
#include "storage/ByteUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using storage::ByteUtil;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ByteUtilTest, PutStringPadsWithZerosAndGetStringStopsAtTheFirstZero) {
    // The filling value shows whether bytes outside the field, at 1 and 18, were touched.
    std::vector<uint8_t> buffer(20, 0xEE);
    int i = 2;
    ByteUtil::PutString(buffer, i, "abc", 16, true);
    EXPECT_EQ(i, 18);
    EXPECT_EQ(buffer[1], 0xEE);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 2, buffer.begin() + 5), (std::vector<uint8_t>{'a', 'b', 'c'}));
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 5, buffer.begin() + 18), std::vector<uint8_t>(13, 0));
    EXPECT_EQ(buffer[18], 0xEE);

    int j = 2;
    EXPECT_EQ(ByteUtil::GetString(buffer, j, 16), "abc");
    EXPECT_EQ(j, 18);
}

TEST(ByteUtilTest, Utf8StringsRoundTripAndAsciiKeepsTheLow8BitsOfEachCharacter) {
    std::vector<uint8_t> buffer(8, 0);
    int i = 0;
    ByteUtil::PutString(buffer, i, "h\xC3\xA9", 8, false);  // "hé" as UTF-8
    i = 0;
    EXPECT_EQ(ByteUtil::GetString(buffer, i, 8), "h\xC3\xA9");

    i = 0;
    // In this mode each character takes one byte, so the two UTF-8 bytes C3 A9 become the single
    // E9.
    ByteUtil::PutString(buffer, i, "h\xC3\xA9", 8, true);
    EXPECT_THAT(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 3), ElementsAre('h', 0xE9, 0));
    // A lone 8-bit byte is not UTF-8 and reads back as U+FFFD.
    i = 0;
    EXPECT_EQ(ByteUtil::GetString(buffer, i, 8), "h\xEF\xBF\xBD");
}

TEST(ByteUtilTest, TooLongStringsFailWithTheirLengths) {
    std::vector<uint8_t> buffer(16, 0);
    int i = 0;
    try {
        ByteUtil::PutString(buffer, i, "abcde", 4, true);
        FAIL();
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "string is too long, str=abcde str.Length=5 maxBytes=4");
    }
    try {
        // The limit counts bytes, not characters: three characters need four bytes here.
        ByteUtil::PutString(buffer, i, "ab\xC3\xA9", 3, false);
        FAIL();
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "string is too long, str=ab\xC3\xA9 str.Length=3 convertBytes.Length=4 maxBytes=3");
    }
    EXPECT_EQ(i, 0);
    ByteUtil::PutString(buffer, i, "abc", 0, true);  // nothing for maxBytes < 1
    EXPECT_EQ(i, 0);
}

TEST(ByteUtilTest, NumbersAreLittleEndianAndAdvanceTheIndex) {
    std::vector<uint8_t> buffer(12, 0xAA);
    int i = 0;
    ByteUtil::PutInt(buffer, i, -2);
    ByteUtil::PutFloat(buffer, i, 1.5f);
    EXPECT_EQ(i, 8);
    // -2 is FFFFFFFE and 1.5f is 3FC00000, each stored lowest byte first.
    EXPECT_THAT(buffer, ElementsAre(0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0xAA, 0xAA, 0xAA, 0xAA));
    // The last argument is the end index, not a count: zeros go to 8 and 9 only.
    ByteUtil::PutZeros(buffer, i, 10);
    EXPECT_EQ(i, 10);
    ByteUtil::PutZeros(buffer, i, 3);  // already past: unchanged
    EXPECT_EQ(i, 10);
    EXPECT_EQ(buffer[9], 0);
    EXPECT_EQ(buffer[10], 0xAA);

    int j = 0;
    EXPECT_EQ(ByteUtil::GetInt(buffer, j), -2);
    EXPECT_EQ(ByteUtil::GetFloat(buffer, j), 1.5f);
}

TEST(ByteUtilTest, ReadsAndWritesOutsideTheBufferThrow) {
    std::vector<uint8_t> buffer(6, 0);
    // Four bytes from index 3 would end at 7, one past the buffer of 6.
    int i = 3;
    EXPECT_THROW(ByteUtil::GetInt(buffer, i), std::out_of_range);
    EXPECT_THROW(ByteUtil::PutInt(buffer, i, 1), std::out_of_range);
    EXPECT_THROW(ByteUtil::GetString(buffer, i, 4), std::out_of_range);
    EXPECT_THROW(ByteUtil::PutZeros(buffer, i, 7), std::out_of_range);
    EXPECT_EQ(i, 3);
    i = -1;
    try {
        ByteUtil::GetInt(buffer, i);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("index -1"));
    }
}
