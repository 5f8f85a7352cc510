#pragma once
// A size-bounded log file written as a ring in the folder "Log" of the persistent data
// folder: items are appended until the file reaches its capacity, then writing wraps to
// the start, with an end marker after the newest item. ReadAllItems gives the items
// back oldest first, also after a restart. Main thread only.
//
// The open file is memory-mapped, so every item is in the system's file cache as soon
// as Write returns (a crash of the game loses nothing written) without a system call
// per item; growth past the end of the file goes through ordinary writes.
//
// File errors are logged as console warnings and lose at most the item being written.
// A damaged file reads as far as it is valid: pieces that are not UTF-8 text, and an
// unterminated last piece (a cut-off file), are skipped.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/Log.h"

class RecyclerFile : public std::enable_shared_from_this<RecyclerFile> {
public:
    static constexpr int64_t DEFAULT_CAPACITY = 262144;
    // Written after every item.
    static constexpr std::string_view ITEM_END = " \t\n";
    // Written after the newest item once the ring has wrapped.
    static constexpr std::string_view LOG_END =
        "\n\n\n\n\n\n\n\n######################## LOG END ########################\n\n\n\n\n\n\n\n";
    // The marker line alone; where it is found when a file is opened, writing resumes.
    static constexpr std::string_view LOG_END_PATTERN = "######################## LOG END ########################\n";
    // Recognises the marker among the pieces read back.
    static constexpr std::string_view LOG_END_SHORT = "#### LOG END ####";
    static_assert(LOG_END.size() == 73 && LOG_END_PATTERN.size() == 58);

    // The persistent data folder + "Log".
    static std::filesystem::path SaveDirectory();

    // The open file of that name, or a new one registered under it. A capacity below 1
    // counts as 1; an open file keeps the capacity it was opened with.
    static std::shared_ptr<RecyclerFile> GetFile(const std::string& fileName, int64_t capacity = DEFAULT_CAPACITY);
    // Closes the open file of that name, then deletes it from the save folder.
    static void DeleteFile(const std::string& fileName);
    // Closes and forgets every open file.
    static void ResetStatics();

    ~RecyclerFile();
    RecyclerFile(const RecyclerFile&) = delete;
    RecyclerFile& operator=(const RecyclerFile&) = delete;

    // Writes one item. Invalid UTF-8 and NUL characters in the text are stored as
    // U+FFFD. A closed file drops the item with a warning.
    void Write(std::string_view s);
    // Writes one item: the arguments' text forms joined by single blanks.
    template <typename... T>
    requires(sizeof...(T) >= 1 && !(sizeof...(T) == 1 && (std::is_convertible_v<const T&, std::string_view> &&
                                                          ...))) void Write(const T&... args) {
        mSB.clear();
        bool first = true;
        ((first ? void(first = false) : void(mSB += ' '), Log::AppendText(mSB, args)), ...);
        Write(std::string_view(mSB));
    }

    // All items, oldest first. Closes the stream; the next write reopens the file and
    // finds its place again.
    std::vector<std::string> ReadAllItems();

    // Once: closes the stream and unregisters the file. Later writes are dropped.
    void Close();

    const std::string& FileName() const { return mFileName; }
    int64_t Capacity() const { return mCapacity; }
    bool IsClosed() const { return mClosed; }
    const std::filesystem::path& FilePath() const { return mPath; }

private:
    RecyclerFile(std::string fileName, int64_t capacity);

    bool OpenStream();
    void CloseStream();
    // Makes sure the mapping covers [0, size).
    bool MapAtLeast(std::size_t size);
    // Writes the item's bytes and its terminator at `offset`, growing the file as needed.
    bool PutItem(int64_t offset, std::string_view item);
    // Shortens the file to `size` bytes.
    bool CutAt(int64_t size);
    // Overwrites [from, to) with blanks.
    void BlankUpTo(int64_t from, int64_t to);
    // Offset of the first match of `pattern` at or after `from`; the file length if none.
    int64_t FindBytes(std::string_view pattern, int64_t from) const;
    void Warn(std::string_view what, int error) const;

    std::string mFileName;
    std::filesystem::path mPath;
    int64_t mCapacity;
    bool mClosed = false;

    int mFile = -1;        // the open read/write descriptor, -1 when closed
    char* mMap = nullptr;  // the file mapped read/write, mMapSize bytes (may pass its end)
    std::size_t mMapSize = 0;
    int64_t mPosition = 0;  // next write offset
    int64_t mFileSize = 0;  // current file length

    std::string mSB;    // scratch for joined arguments
    std::string mItem;  // scratch for an item's repaired text
};
