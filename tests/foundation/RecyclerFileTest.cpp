/*
 * Checks RecyclerFile, a log file of bounded size that holds text items, each followed by a
 * terminator. Once the file is full, writing starts again at offset 0, and a marker after the
 * newest item shows where to resume after a restart and where the oldest items begin. The tests
 * write through the class, then compare the raw bytes or what ReadAllItems gives back, also after
 * a reopen, a cut or damage. GetFile shares one object per name, so a reopen has to close the old
 * one first.
 */
#include "foundation/RecyclerFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "FoundationFixture.h"

namespace {

std::string Item(int n) { return fmt::format("item-{:02}", n); }  // 7 bytes; 10 with its terminator

std::vector<std::string> Items(int first, int last) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n) items.push_back(Item(n));
    return items;
}

class RecyclerFileTest : public FoundationFixture {
protected:
    std::filesystem::path PathOf(const std::string& name) const { return dataDir / "Log" / name; }
    // Binary mode keeps line feeds as they are, so offsets in the result are offsets in the file.
    std::string Bytes(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void SetBytes(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(PathOf(name).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test opens the file.
        std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // A fresh object over the same file, as after a restart of the game.
    std::shared_ptr<RecyclerFile> Reopen(std::shared_ptr<RecyclerFile> file) const {
        const auto name = file->FileName();
        const auto capacity = file->Capacity();
        // Without the close, GetFile would return the same object. The caller must go on with the
        // returned one, as the old one drops what is written to it.
        file->Close();
        return RecyclerFile::GetFile(name, capacity);
    }

    static constexpr std::string_view kEnd = RecyclerFile::ITEM_END;
    ConsoleRecorder console;
};

TEST_F(RecyclerFileTest, GrowsItemByItemThenWrapsToTheStartFollowedByTheMarker) {
    auto file = RecyclerFile::GetFile("ring.log", 200);
    EXPECT_EQ(file->FilePath(), RecyclerFile::SaveDirectory() / "ring.log");
    EXPECT_EQ(RecyclerFile::SaveDirectory(), dataDir / "Log");
    std::string expected;
    // Twenty items of 10 bytes fill the 200 bytes exactly, so none of these writes wraps and no
    // marker is written yet.
    for (int n = 1; n <= 20; ++n) {
        file->Write(Item(n));
        expected += Item(n) + std::string(kEnd);
        ASSERT_EQ(Bytes("ring.log"), expected) << "after item " << n;
    }

    // Full: item 21 goes to offset 0, the marker after it, and what the marker left of
    // item 9 ("m-09") is blanked up to its terminator.
    file->Write(Item(21));
    std::string wrapped =
        Item(21) + std::string(kEnd) + std::string(RecyclerFile::LOG_END) + "    " + std::string(kEnd);
    // The marker is 73 bytes long. Starting at offset 10 it ends at 83, inside item 9, which lies
    // at 80 to 89. Items 2 to 8 are gone and item 10 at offset 90 is the oldest one left whole.
    for (int n = 10; n <= 20; ++n) wrapped += Item(n) + std::string(kEnd);
    ASSERT_EQ(Bytes("ring.log"), wrapped);
    EXPECT_EQ(file->ReadAllItems(), Items(10, 21));

    // A restart resumes at the marker (the marker line, after its leading line feeds),
    // not at the end of the file.
    file = Reopen(file);
    file->Write(Item(22));
    const std::string bytes = Bytes("ring.log");
    EXPECT_EQ(bytes.size(), 200u);
    EXPECT_EQ(bytes.substr(18, 10), Item(22) + std::string(kEnd));
    // Item 22 ends at offset 28 and the new marker at 101. That covers item 10 and the first byte
    // of item 11, so item 12 is now the oldest.
    EXPECT_EQ(file->ReadAllItems(), Items(12, 22));
    EXPECT_TRUE(console.Messages().empty());
}

// Many items of mixed sizes through rings of several sizes, with restarts and reads in
// between: what reads back is always the newest items, in order, and the file stays
// within its capacity plus one item.
TEST_F(RecyclerFileTest, ReadsBackTheNewestItemsInOrderThroughWrapsAndRestarts) {
    struct Case {
        int64_t capacity;
        int maxLength;
    };
    const std::vector<Case> cases = {{300, 20}, {300, 120}, {4096, 60}, {4096, 700}, {20000, 150}};
    const std::vector<std::string> words = {"lane", "sweep", "奖励", "gate", "é", "😀", "42"};
    // A fixed seed keeps the run repeatable, so a failing item number can be found again.
    std::mt19937 random(7);
    int fileNumber = 0;
    for (const auto& c : cases) {
        const std::string name = fmt::format("mixed{}.log", fileNumber++);
        SCOPED_TRACE(name);
        auto file = RecyclerFile::GetFile(name, c.capacity);
        std::vector<std::string> written;
        int64_t writtenBytes = 0;
        for (int i = 0; i < 3000; ++i) {
            // The number makes each text different, so the comparison below cannot match the wrong
            // item.
            std::string text = fmt::format("#{}", i);
            // Words are added whole, so a text can pass this length by up to six bytes. The size
            // limit below allows for that and for the terminator.
            const int length = std::uniform_int_distribution<int>(1, c.maxLength)(random);
            while (static_cast<int>(text.size()) < length) text += " " + words[random() % words.size()];
            file->Write(text);
            written.push_back(text);
            writtenBytes += static_cast<int64_t>(text.size() + kEnd.size());

            // In 100 rounds about three reopen the file and three read it back. The last round
            // always reads.
            const auto action = random() % 100;
            if (action < 3) file = Reopen(file);
            if ((action >= 3 && action < 6) || i == 2999) {
                const auto items = file->ReadAllItems();
                ASSERT_FALSE(items.empty());
                ASSERT_LE(items.size(), written.size());
                // Lines the items up with the end of written: older ones may be missing, but there
                // may be no gap and no change of order.
                ASSERT_TRUE(
                    std::equal(items.begin(), items.end(), written.end() - static_cast<std::ptrdiff_t>(items.size())))
                    << "not the newest items in order after item " << i;
                const auto size = static_cast<int64_t>(std::filesystem::file_size(PathOf(name)));
                ASSERT_LT(size, c.capacity + c.maxLength + 16) << "after item " << i;
                // After two capacities' worth of bytes the ring has surely wrapped, so from here
                // on it must also hold enough.
                if (writtenBytes > 2 * c.capacity) {
                    int64_t kept = 0;
                    for (const auto& item : items) kept += static_cast<int64_t>(item.size() + kEnd.size());
                    // Allows for a few items lost around the marker and at the end, and for two
                    // marker lengths. With capacity 4096 and length 60 at least 4096 - 272 - 146 =
                    // 3678 bytes must be kept.
                    ASSERT_GE(kept, c.capacity - 4 * (c.maxLength + 8) - 2 * 73) << "after item " << i;
                }
            }
        }
    }
    EXPECT_TRUE(console.Messages().empty());
}

TEST_F(RecyclerFileTest, ACutOffFileReadsUpToItsLastWholeItemAndWritingGoesOn) {
    auto file = RecyclerFile::GetFile("cut.log", 1000);
    for (int n = 1; n <= 20; ++n) file->Write(Item(n));
    file->Close();
    // Item 15 starts at offset 140, so four of its bytes are left, without a terminator.
    std::filesystem::resize_file(PathOf("cut.log"), 14 * 10 + 4);  // inside item 15

    file = RecyclerFile::GetFile("cut.log", 1000);
    EXPECT_EQ(file->ReadAllItems(), Items(1, 14));
    EXPECT_EQ(console.CountOf(engine::LogType::Warning), 1u);
    file->Write("after");
    // The new item follows item 14 directly: the torn piece neither comes back nor spoils what is
    // written after it.
    auto expected = Items(1, 14);
    expected.push_back("after");
    EXPECT_EQ(file->ReadAllItems(), expected);
}

TEST_F(RecyclerFileTest, DamagedPiecesAreSkippedAndTheRestReadsInOrder) {
    auto file = RecyclerFile::GetFile("hole.log", 2000);
    for (int n = 1; n <= 30; ++n) file->Write(Item(n));
    file->Close();
    std::string bytes = Bytes("hole.log");
    // Item n starts at (n - 1) * 10, so bytes 92 to 116 wipe the terminators of items 10 and 11
    // but spare that of item 12. The three read as one damaged piece, and item 13 starts clean.
    bytes.replace(92, 25, std::string(25, '\0'));  // from inside item 10 to inside item 12
    bytes[152] = '\xC3';                           // a broken two-byte sequence in item 16
    SetBytes("hole.log", bytes);

    file = RecyclerFile::GetFile("hole.log", 2000);
    auto expected = Items(1, 30);
    // The later item is erased first, so that the positions of items 10 to 12 do not shift.
    expected.erase(expected.begin() + 15);                        // item 16
    expected.erase(expected.begin() + 9, expected.begin() + 12);  // items 10 to 12
    EXPECT_EQ(file->ReadAllItems(), expected);
}

TEST_F(RecyclerFileTest, AGarbageFileReadsAsNothingAndIsTakenOverByNewItems) {
    // One size is below the capacity of 4096 and one above it.
    for (const std::size_t size : {3000u, 10000u}) {
        SCOPED_TRACE(size);
        const std::string name = fmt::format("garbage{}.log", size);
        std::mt19937 random(static_cast<unsigned>(size));
        std::string garbage(size, '\0');
        for (char& c : garbage) c = static_cast<char>(random());
        SetBytes(name, garbage);

        auto file = RecyclerFile::GetFile(name, 4096);
        EXPECT_TRUE(file->ReadAllItems().empty());
        for (int n = 1; n <= 5; ++n) file->Write(Item(n));
        EXPECT_EQ(file->ReadAllItems(), Items(1, 5));
        // The restart must find the place after item 5, although garbage was there before.
        file = Reopen(file);
        file->Write(Item(6));
        EXPECT_EQ(file->ReadAllItems(), Items(1, 6));
    }
}

TEST_F(RecyclerFileTest, ItemsAreUtf8TextJoinedFromTheirArguments) {
    auto file = RecyclerFile::GetFile("text.log");
    EXPECT_EQ(file->Capacity(), RecyclerFile::DEFAULT_CAPACITY);
    file->Write("奖励", 1, 2.5f, true);
    file->Write(std::string("bad \xFF byte"));
    // The length is given because the text would otherwise end at the zero byte, which is itself
    // replaced when written.
    file->Write(std::string("nul\0inside", 10));
    file->Write(std::string_view("cut \xE5\xA5"));
    // Arguments are joined with a blank between them and none at the end. Broken UTF-8 is replaced
    // byte by byte, so the two bytes of the cut character give two marks.
    EXPECT_EQ(file->ReadAllItems(),
              (std::vector<std::string>{"奖励 1 2.5 True", "bad \uFFFD byte", "nul\uFFFDinside", "cut \uFFFD\uFFFD"}));
}

TEST_F(RecyclerFileTest, FilesAreSharedByNameUntilClosedOrDeleted) {
    auto file = RecyclerFile::GetFile("shared.log", 500);
    // The name decides: the open object comes back and the capacity of 9 is ignored.
    EXPECT_EQ(RecyclerFile::GetFile("shared.log", 9), file);
    file->Write("kept");
    EXPECT_EQ(file->Capacity(), 500);

    file->Close();
    file->Close();
    EXPECT_TRUE(file->IsClosed());
    // A closed object does not open the file again; the item is lost with a warning. The second
    // Close above gives none.
    file->Write("dropped");
    EXPECT_EQ(console.CountOf(engine::LogType::Warning), 1u);
    auto again = RecyclerFile::GetFile("shared.log", 500);
    EXPECT_NE(again, file);
    EXPECT_EQ(again->ReadAllItems(), std::vector<std::string>{"kept"});

    RecyclerFile::DeleteFile("shared.log");
    EXPECT_TRUE(again->IsClosed());
    EXPECT_FALSE(std::filesystem::exists(PathOf("shared.log")));
    // A capacity below 1 is raised to 1.
    EXPECT_EQ(RecyclerFile::GetFile("tiny.log", 0)->Capacity(), 1);
}

TEST_F(RecyclerFileTest, AFileThatCannotBeOpenedLosesOnlyTheItemWithAWarning) {
    std::filesystem::create_directories(PathOf("blocked.log"));  // a folder in the file's place
    auto file = RecyclerFile::GetFile("blocked.log", 500);
    file->Write("lost");
    EXPECT_EQ(console.CountOf(engine::LogType::Warning), 1u);
    std::filesystem::remove(PathOf("blocked.log"));
    // The same object tries to open the file again on the next write, so a failure does not
    // disable it for good.
    file->Write("kept");
    EXPECT_EQ(file->ReadAllItems(), std::vector<std::string>{"kept"});
}

}  // namespace
