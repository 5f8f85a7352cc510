#pragma once
// Raw access to one file of a folder: reads into a buffer, writes a byte range at an
// offset. It alternates between reading and writing and must be closed after reading
// before it writes. Writes go straight to the operating system in one call per range
// (no buffering in the process), so a crash of the process never leaves half of a
// small range on disk. I/O errors are logged as warnings, as the callers expect, and
// also kept in LastError() and in the results so that callers can refuse to go on.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace storage {

class ByteFileRecorder {
public:
    ByteFileRecorder(std::filesystem::path path, std::string fileName);
    ~ByteFileRecorder();
    ByteFileRecorder(const ByteFileRecorder&) = delete;
    ByteFileRecorder& operator=(const ByteFileRecorder&) = delete;

    // Reads up to `count` bytes from `position` into the start of `buffer`; adds the
    // number read to `position` and gives it. 0 when the file is missing or empty, or
    // on an error (logged). A buffer shorter than `count` is replaced by one as long as
    // the whole file, and the whole file is asked for.
    int Read(std::vector<uint8_t>& buffer, int count, int64_t& position);

    // Writes data[start, end) at `position` (a negative position means the file's
    // length, written back to the caller). Throws std::logic_error while the stream is
    // open for reading. Gives false when the write was dropped (logged).
    bool Write(std::span<const uint8_t> data, int start, int end, int64_t& position, bool flush = true);

    // The open stream's length, -1 without a stream.
    int64_t GetFileSize() const;
    // Writes are not buffered, so they already reached the operating system; kept for
    // the callers' batching calls.
    void Flush() {}
    void CloseFileStream();

    std::filesystem::path FilePath() const { return mPath / mFileName; }
    bool IsOpen() const { return mFileStream >= 0; }
    // The message of the last failed operation, empty after a success.
    const std::string& LastError() const { return mLastError; }

private:
    bool Fail(const std::string& what);

    std::filesystem::path mPath;
    std::string mFileName;
    int mFileStream = -1;  // file descriptor
    bool mReading = false;
    std::string mLastError;
};

}  // namespace storage
