/*
 * Exercises a file of equal-sized records, keyed by an int or a string id, through creating,
 * saving, closing and reopening. A 36-byte head comes first and the slots follow it. GetFile hands
 * out one shared object per open file, GetRecord finds or makes a record in memory, and SaveRecord
 * gives it a slot and writes it. The helpers build file bytes by hand, so that damaged files can
 * be opened and their error texts compared.
 */
#include "storage/RecordFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "StorageFixture.h"
#include "storage/ByteUtil.h"
#include "storage/IntIdRecordItem.h"
#include "storage/RecordFileHead.h"
#include "storage/StringIdRecordItem.h"
#include "support/ScoreRecord.h"

using namespace storage;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using testsupport::ScoreRecord;

// A counter keyed by name.
class NameRecord : public StringIdRecordItem {
public:
    int32_t count = 0;
    // The 20 bytes are 16 for the id, the longest that is accepted, and 4 for the count.
    int GetItemSize() const override { return 20; }
    void FromData(std::span<const uint8_t> buffer, int& index, int end) override {
        // The base class reads the id and moves index past it, so it has to run first. ToData must
        // write in the same order.
        StringIdRecordItem::FromData(buffer, index, end);
        count = ByteUtil::GetInt(buffer, index);
    }
    void ToData(std::span<uint8_t> buffer, int& index, int end) const override {
        StringIdRecordItem::ToData(buffer, index, end);
        ByteUtil::PutInt(buffer, index, count);
    }
};

class VersionTwoRecord : public IntIdRecordItem {
public:
    int GetVersion() const override { return 2; }
};

// Declares 4 bytes but reads and writes 8.
class GreedyRecord : public IntIdRecordItem {
public:
    // After the id, index moves on by 4 more and ends at 8, while the type's item size is 4. The
    // file notices by comparing the two.
    void FromData(std::span<const uint8_t> buffer, int& index, int end) override {
        IntIdRecordItem::FromData(buffer, index, end);
        index += 4;
    }
    void ToData(std::span<uint8_t> buffer, int& index, int end) const override {
        IntIdRecordItem::ToData(buffer, index, end);
        ByteUtil::PutInt(buffer, index, 0);
    }
};

// Builds a head whose sizes can be wrong on purpose. Each value follows an 8-byte tag and takes 4
// bytes, so the three values lie at offsets 8, 20 and 32. The version goes through Make, and the
// other two are written over what Make put there.
std::vector<uint8_t> Head(int32_t version, int32_t headSize, int32_t itemSize) {
    auto head = RecordFileHead::Make(version, 36, 0);
    int i = 20;
    ByteUtil::PutInt(head, i, headSize);
    // PutInt has moved i to 24, where the third tag starts, so i is set past that tag by hand.
    i = 32;
    ByteUtil::PutInt(head, i, itemSize);
    return head;
}

// Adds one 12-byte slot in the order id, points, ratio. Behind a bare head these land at offsets
// 36, 40 and 44, as each Put call moves i on.
void AppendScore(std::vector<uint8_t>& file, int32_t id, int32_t points) {
    const size_t at = file.size();
    file.resize(at + 12);
    int i = static_cast<int>(at);
    ByteUtil::PutInt(file, i, id);
    ByteUtil::PutInt(file, i, points);
    ByteUtil::PutFloat(file, i, 0.5f);
}

// Turns a refused opening into its message. A file that opens by mistake gives "(opened)", which
// then shows up in the failed comparison.
template <typename T>
std::string OpenError(const std::string& name) {
    try {
        RecordFile<T>::GetFile(name);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(opened)";
}

}  // namespace

class RecordFileTest : public StorageFixture {};

TEST_F(RecordFileTest, AMissingFileIsCreatedWithAHeadOfThreeTaggedValues) {
    auto file = RecordFile<ScoreRecord>::GetFile("scores");
    EXPECT_TRUE(file->GetAllRecords().empty());
    // Numbers are little-endian. The item size of 12 is a 4-byte id, 4-byte points and a 4-byte
    // ratio.
    const std::vector<uint8_t> expected = {'v', 'e', 'r', 's', 'i', 'o', 'n', ':', 0,  0, 0, 0,
                                           'h', 'e', 'a', 'd', '_', 's', 'z', ':', 36, 0, 0, 0,
                                           'i', 't', 'e', 'm', '_', 's', 'z', ':', 12, 0, 0, 0};
    EXPECT_EQ(ReadBytes(RecordsDir() / "scores"), expected);
    EXPECT_EQ(RecordFile<ScoreRecord>::GetFile("scores"), file);
}

TEST_F(RecordFileTest, IntIdRecordsAreAppendedOnceAndRewrittenInTheirSlot) {
    auto file = RecordFile<ScoreRecord>::GetFile("scores");
    auto five = file->GetRecord(5);
    EXPECT_EQ(file->GetRecord(5), five);
    // A position of -1 marks a record that has no slot yet. GetRecord alone writes nothing, so the
    // file still has just its 36-byte head.
    EXPECT_EQ(five->position, -1);
    EXPECT_EQ(std::filesystem::file_size(RecordsDir() / "scores"), 36u);

    five->points = 50;
    file->SaveRecord(five);
    auto seven = file->GetRecord(7);
    seven->points = 70;
    file->SaveRecord(seven);
    // Slots are given out in the order of the first save: 36, then 36 + 12 = 48, which leaves a
    // file of 60 bytes.
    EXPECT_EQ(five->position, 36);
    EXPECT_EQ(seven->position, 48);
    five->points = 55;
    five->ratio = 0.25f;
    // This record already has a slot, so the save writes over it and the file does not grow.
    file->SaveRecord(five);
    EXPECT_EQ(five->position, 36);
    EXPECT_EQ(std::filesystem::file_size(RecordsDir() / "scores"), 60u);

    // Closing takes the file out of the register. Without it GetFile would return the same object,
    // and the checks below would see memory and not the disk.
    file->CloseFile(false);
    auto reopened = RecordFile<ScoreRecord>::GetFile("scores");
    ASSERT_NE(reopened, file);
    ASSERT_EQ(reopened->GetAllRecords().size(), 2u);
    EXPECT_EQ(reopened->GetRecord(5)->points, 55);
    EXPECT_EQ(reopened->GetRecord(5)->ratio, 0.25f);
    EXPECT_EQ(reopened->GetRecord(5)->position, 36);
    EXPECT_EQ(reopened->GetRecord(7)->points, 70);
    EXPECT_EQ(reopened->GetRecord(7)->ToString(), "ScoreRecord: position=48: id=7");
}

TEST_F(RecordFileTest, StringIdRecordsRoundTripIncludingNonAsciiIds) {
    // The ids cover the edges of the 16-byte field: the accented one takes 6 bytes for 5 letters,
    // the third fills the field with no padding left, and the empty one is padding throughout.
    const std::vector<std::string> ids = {"alpha", "h\xC3\xA9ros", "0123456789abcdef", ""};
    {
        auto file = RecordFile<NameRecord>::GetFile("names");
        int count = 1;
        for (const auto& id : ids) {
            auto record = file->GetRecord(id);
            record->count = count++;
            file->SaveRecord(record);
        }
        file->CloseFile(false);
    }
    auto file = RecordFile<NameRecord>::GetFile("names");
    ASSERT_EQ(file->GetAllRecords().size(), ids.size());
    int count = 1;
    for (const auto& id : ids) {
        // An id that was not found would give a new record with a count of 0, so matching counts
        // from 1 up show that the records came from the file.
        EXPECT_EQ(file->GetRecord(id)->count, count++) << id;
    }
    EXPECT_EQ(file->GetAllRecords().size(), ids.size());
    // ASCII ids are stored as plain zero-padded bytes.
    const auto bytes = ReadBytes(RecordsDir() / "names");
    // The first id starts right behind the head. The explicit length of 6 brings the padding zero
    // after "alpha" into the comparison, as a plain literal would end before it.
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 42), std::string("alpha\0", 6));

    try {
        file->GetRecord("0123456789abcdefg");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "id=0123456789abcdefg longer than 16");
    }
    // Zeros pad an id in its slot, so one inside the id is refused. The length 3 is needed to get
    // the zero and the "b" into the string at all.
    EXPECT_THROW(file->GetRecord(std::string("a\0b", 3)), std::invalid_argument);
}

TEST_F(RecordFileTest, ANewerStoredVersionOpensAndAnOlderOneFails) {
    auto newer = Head(3, 36, 12);
    AppendScore(newer, 1, 10);
    WriteBytes(RecordsDir() / "newer", newer);
    auto file = RecordFile<ScoreRecord>::GetFile("newer");
    // The file goes on reporting the stored version 3, although the record type's own version is
    // 0, as the head of a newly created file shows.
    EXPECT_EQ(file->version(), 3);
    EXPECT_EQ(file->GetRecord(1)->points, 10);

    // Stored version 1 is below the type's 2. The item size of 4 fits the type, so the version is
    // the one reason to refuse.
    WriteBytes(RecordsDir() / "older", Head(1, 36, 4));
    EXPECT_EQ(OpenError<VersionTwoRecord>("older"), "Update version is not implemented. Could clear app datas.");
}

TEST_F(RecordFileTest, ACutShortLastSlotIsReportedAndTheNextRecordTakesItsPlace) {
    auto bytes = Head(0, 36, 12);
    for (int id = 1; id <= 3; ++id) AppendScore(bytes, id, id * 10);
    bytes.insert(bytes.end(), {9, 9, 9, 9, 9});  // a slot cut short after 5 bytes
    WriteBytes(RecordsDir() / "scores", bytes);

    auto file = RecordFile<ScoreRecord>::GetFile("scores");
    EXPECT_EQ(file->GetAllRecords().size(), 3u);
    EXPECT_EQ(file->GetRecord(3)->points, 30);
    // The total is 36 + 3 * 12 + 5 = 77 bytes, and curIndex is the start of the cut slot, 36 + 3 *
    // 12 = 72.
    EXPECT_THAT(Warnings(), ElementsAre("RecordFile(fileName=scores type=ScoreRecord intId=True) is incorrect! "
                                        "total=77 curIndex=72"));
    // The file is left as it is until a new record is saved.
    EXPECT_EQ(ReadBytes(RecordsDir() / "scores"), bytes);

    auto fresh = file->GetRecord(4);
    fresh->points = 40;
    file->SaveRecord(fresh);
    // The new slot covers the five stray bytes and ends at 72 + 12 = 84. Added at 77 instead, it
    // would lie across the slot borders and could not be read back.
    EXPECT_EQ(fresh->position, 72);
    EXPECT_EQ(std::filesystem::file_size(RecordsDir() / "scores"), 84u);
    file->CloseFile(false);

    // The warning of the first opening is still in the list, so the test compares counts and does
    // not expect an empty list.
    const size_t warningsBefore = Warnings().size();
    auto reopened = RecordFile<ScoreRecord>::GetFile("scores");
    EXPECT_EQ(reopened->GetAllRecords().size(), 4u);
    EXPECT_EQ(reopened->GetRecord(4)->points, 40);
    EXPECT_EQ(Warnings().size(), warningsBefore);
}

// One damaged file and the part of the error text it must cause. The stringIds flag picks
// NameRecord over ScoreRecord for the opening, and PrintTo lets a failing case show its name in
// place of raw memory.
struct DamagedCase {
    const char* name;
    bool stringIds;
    std::function<std::vector<uint8_t>()> bytes;
    const char* expected;
    friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedRecordFileTest : public StorageFixture, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedRecordFileTest, IsRefusedWithItsNameAndOffsetAndLeftUntouched) {
    const DamagedCase& c = GetParam();
    const auto bytes = c.bytes();
    WriteBytes(RecordsDir() / "damaged", bytes);
    const std::string error = c.stringIds ? OpenError<NameRecord>("damaged") : OpenError<ScoreRecord>("damaged");
    EXPECT_THAT(error, HasSubstr("fileName=damaged"));
    EXPECT_THAT(error, HasSubstr(c.expected));
    // Refusing must not repair or cut the file, so that its contents can still be rescued.
    EXPECT_EQ(ReadBytes(RecordsDir() / "damaged"), bytes);
    // Not registered: a second attempt reads the file again and fails again.
    const std::string again = c.stringIds ? OpenError<NameRecord>("damaged") : OpenError<ScoreRecord>("damaged");
    EXPECT_EQ(again, error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecordFileTest,
    ::testing::Values(
        DamagedCase{"ForeignTag", false,
                    [] {
                        auto b = Head(0, 36, 12);
                        b[0] = 'V';
                        return b;
                    },
                    "no \"version:\" tag at offset 0"},
        DamagedCase{"NegativeHeadSize", false, [] { return Head(0, -1, 12); }, "head size -1 at offset 20"},
        DamagedCase{"HugeHeadSize", false, [] { return Head(0, 0x7fffffff, 12); }, "head size 2147483647 at offset 20"},
        DamagedCase{"ZeroItemSize", false, [] { return Head(0, 36, 0); }, "item size 0 at offset 32"},
        DamagedCase{"MostNegativeItemSize", false, [] { return Head(0, 36, INT32_MIN); },
                    "item size -2147483648 at offset 32"},
        DamagedCase{"ItemSizeOfAnotherType", false,
                    [] {
                        // Nine slots of 4 bytes are 36 bytes, which would also be exactly three
                        // slots of 12. The length therefore gives no hint, and the stored item
                        // size has to be compared with the type's.
                        auto b = Head(0, 36, 4);
                        b.resize(36 + 4 * 9, 1);
                        return b;
                    },
                    "item size 4 at offset 32 is not the record type's 12"},
        DamagedCase{"HeadCutShort", false, [] { return std::vector<uint8_t>(20, 'x'); }, "head cut short at offset 20"},
        DamagedCase{"DuplicateIds", false,
                    [] {
                        // Ids 5, 6, 5 make the third slot the duplicate, at 36 + 2 * 12 = 60.
                        auto b = Head(0, 36, 12);
                        AppendScore(b, 5, 1);
                        AppendScore(b, 6, 2);
                        AppendScore(b, 5, 3);
                        return b;
                    },
                    "contains duplicate items: id=5 offset=60"},
        DamagedCase{"TextIdNotUtf8", true,
                    [] {
                        // There are two 20-byte slots. The first holds the valid id "o", and the
                        // second starts at 36 + 20 = 56 with 0xFF, a byte that never occurs in
                        // UTF-8.
                        auto b = Head(0, 36, 20);
                        b.resize(36 + 40, 0);
                        b[36] = 'o';
                        b[36 + 20] = 0xFF;
                        return b;
                    },
                    "is damaged at offset 56: text id bytes are not UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFileTest, AHeadCutShortWhileTheFileWasCreatedIsWrittenAgain) {
    const auto head = RecordFileHead::Make(0, 36, 12);
    // These ten bytes are the true beginning of the head that would be written, so nothing can be
    // lost by writing it anew. The HeadCutShort case above has 20 foreign bytes and is refused.
    WriteBytes(RecordsDir() / "scores", {head.begin(), head.begin() + 10});
    auto file = RecordFile<ScoreRecord>::GetFile("scores");
    EXPECT_TRUE(file->GetAllRecords().empty());
    EXPECT_EQ(ReadBytes(RecordsDir() / "scores"), head);
    EXPECT_THAT(Warnings(), ElementsAre(HasSubstr("head cut short at offset 10")));
}

TEST_F(RecordFileTest, ARecordTypeOverrunningItsSizeIsRefused) {
    auto bytes = Head(0, 36, 4);
    // The 8 bytes make two slots of 4. Reading the first one already moves the index to 8, so the
    // opening stops at offset 36.
    bytes.resize(36 + 8, 0);
    WriteBytes(RecordsDir() / "greedy", bytes);
    EXPECT_EQ(OpenError<GreedyRecord>("greedy"),
              "RecordFile(fileName=greedy type=GreedyRecord intId=True) is incorrect! ItemSize=4 index=8 "
              "type=GreedyRecord offset=36");

    // The refused file has to go, or GetFile would fail on it again. A newly created file has no
    // slots to read, so this time the overrun shows up in ToData, and the message carries no
    // offset.
    std::filesystem::remove(RecordsDir() / "greedy");
    auto file = RecordFile<GreedyRecord>::GetFile("greedy");
    try {
        file->SaveRecord(file->GetRecord(1));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "RecordFile(fileName=greedy type=GreedyRecord intId=True) is incorrect! ItemSize=4 index=8 "
                     "type=GreedyRecord");
    }
}

TEST_F(RecordFileTest, MisuseFailsWithItsMessage) {
    auto scores = RecordFile<ScoreRecord>::GetFile("scores");
    auto names = RecordFile<NameRecord>::GetFile("names");
    auto expectError = [](const std::function<void()>& action, const std::string& message) {
        try {
            action();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    expectError([&] { scores->GetRecord("a"); }, "RecordFile(fileName=scores type=ScoreRecord intId=True) use intId.");
    expectError([&] { names->GetRecord(1); }, "RecordFile(fileName=names type=NameRecord intId=False) use stringId.");

    scores->GetRecord(5);
    ScoreRecord stranger;
    // The id matches a record of the file, but the object is another one. The file accepts the
    // very objects it handed out, not equal ids.
    stranger.intId = 5;
    expectError([&] { scores->SaveRecord(stranger); },
                "This item is not created by RecordFile(fileName=scores type=ScoreRecord intId=True) id=5");

    expectError([&] { scores->BackupFile("scores"); }, "Same file name: scores");

    scores->CloseFile(false);
    expectError([&] { scores->SaveRecord(scores->GetRecord(5)); }, "This file is closed: scores");
    expectError([&] { scores->CloseFile(false); }, "This file is closed: scores");
    // Closing is final for the object, while the name can be opened again and gives a new object.
    EXPECT_NE(RecordFile<ScoreRecord>::GetFile("scores"), scores);
}

TEST_F(RecordFileTest, AFailedWriteFailsTheSaveAndTheRecordCanBeSavedLater) {
    {
        // Leaves a file with one saved record behind: 36 + 12 = 48 bytes.
        auto first = RecordFile<ScoreRecord>::GetFile("scores");
        first->SaveRecord(first->GetRecord(1));
        first->CloseFile(false);
    }
    auto file = RecordFile<ScoreRecord>::GetFile("scores");  // read, then the stream is closed
    auto one = file->GetRecord(1);
    const auto good = ReadBytes(RecordsDir() / "scores");

    // A full disk when the file is opened for writing.
    std::filesystem::remove(RecordsDir() / "scores");
    // Writes to /dev/full fail with "No space left on device", although opening it works. Through
    // the link, the next save by file name ends up there.
    std::filesystem::create_symlink("/dev/full", RecordsDir() / "scores");
    auto two = file->GetRecord(2);
    try {
        file->SaveRecord(two);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("fileName=scores"));
        EXPECT_THAT(e.what(), HasSubstr("could not save id=2 at offset 48"));
        EXPECT_THAT(e.what(), HasSubstr("No space left on device"));
    }
    // A failed save must leave the record without a slot. Had it kept 48, a later save would take
    // it for one that is already in the file.
    EXPECT_EQ(two->position, -1);
    EXPECT_THROW(file->SaveRecord(one), std::runtime_error);

    // The link has to be removed first, or WriteBytes would write through it to the device. With
    // the 48 good bytes back, the next free slot is again at 48.
    std::filesystem::remove(RecordsDir() / "scores");
    WriteBytes(RecordsDir() / "scores", good);
    two->points = 2;
    file->SaveRecord(two);
    EXPECT_EQ(two->position, 48);
    file->CloseFile(false);
    EXPECT_EQ(RecordFile<ScoreRecord>::GetFile("scores")->GetRecord(2)->points, 2);
}

TEST_F(RecordFileTest, AHeadThatCannotBeWrittenFailsTheOpening) {
    // No file has been opened in this test yet, so the folder has to be made before a link can be
    // put into it.
    std::filesystem::create_directories(RecordsDir());
    std::filesystem::create_symlink("/dev/full", RecordsDir() / "scores");
    EXPECT_THAT(OpenError<ScoreRecord>("scores"), HasSubstr("cannot write its head"));
}

TEST_F(RecordFileTest, DeleteFileClosesWithoutSavingAndBackupCopies) {
    auto file = RecordFile<ScoreRecord>::GetFile("scores");
    auto one = file->GetRecord(1);
    one->points = 11;
    file->SaveRecord(one);
    file->BackupFile("scores.bak");
    EXPECT_EQ(ReadBytes(RecordsDir() / "scores.bak"), ReadBytes(RecordsDir() / "scores"));

    // With this flag and the unsaved record 2, closing would have something to write. DeleteFile
    // must skip that, or the file would come back.
    file->forceSaveAllRecordsOnClear = true;
    file->GetRecord(2);
    RecordFile<ScoreRecord>::DeleteFile("scores");
    EXPECT_TRUE(file->closed());
    EXPECT_FALSE(std::filesystem::exists(RecordsDir() / "scores"));
    EXPECT_TRUE(RecordFile<ScoreRecord>::GetFile("scores")->GetAllRecords().empty());
    EXPECT_EQ(RecordFile<ScoreRecord>::GetFile("scores.bak")->GetRecord(1)->points, 11);
}

TEST_F(RecordFileTest, TheClearNotificationClosesOpenFiles) {
    // Plays the part of the notification bus, with one handler for each owner. The hooks have to
    // be set before the files are opened, as opening is when a file adds its handler.
    std::map<const void*, StorageHooks::Action> clearList;
    StorageHooks::addOnClear = [&](const void* owner, StorageHooks::Action handler) {
        clearList[owner] = std::move(handler);
    };
    StorageHooks::removeOnClear = [&](const void* owner) { clearList.erase(owner); };

    auto kept = RecordFile<ScoreRecord>::GetFile("kept");
    kept->forceSaveAllRecordsOnClear = true;
    kept->GetRecord(1)->points = 10;
    auto dropped = RecordFile<NameRecord>::GetFile("dropped");
    dropped->GetRecord("x");
    ASSERT_EQ(clearList.size(), 2u);

    // Each handler closes its file, and closing erases the entry from clearList. A loop over
    // clearList itself would lose the element it stands on.
    const auto handlers = clearList;  // the bus calls the chain as it stood
    for (const auto& [owner, handler] : handlers) handler();
    EXPECT_TRUE(kept->closed());
    EXPECT_TRUE(dropped->closed());
    EXPECT_TRUE(clearList.empty());
    // Neither record was saved by hand. The flag makes the clearing write the one in "kept", while
    // "x" is lost with its file left empty.
    EXPECT_EQ(RecordFile<ScoreRecord>::GetFile("kept")->GetRecord(1)->points, 10);
    EXPECT_TRUE(RecordFile<NameRecord>::GetFile("dropped")->GetAllRecords().empty());
}
