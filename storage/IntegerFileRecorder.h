#pragma once
// A file of packed integers with no head: little-endian values of 1, 2 or 4 bytes
// each (1 and 2 bytes unsigned, 4 bytes signed), read whole and appended to.
// An append that was cut short leaves a partial value at the end; reading ignores
// it and the next append writes over it, so values stay in step.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace storage {

class IntegerFileRecorder {
public:
    static constexpr int BUFFER_SIZE = 65536;

    // bytesPerItem other than 1, 2 or 4 throws std::invalid_argument.
    IntegerFileRecorder(std::filesystem::path path, int bytesPerItem);
    ~IntegerFileRecorder();
    IntegerFileRecorder(const IntegerFileRecorder&) = delete;
    IntegerFileRecorder& operator=(const IntegerFileRecorder&) = delete;

    // Closes any open stream first.
    void SetFileName(std::string fileName);

    // Every whole value of the file; empty when it is missing. Errors are logged.
    std::vector<int32_t> Read();
    // Appends values truncated to the item width; the stream stays open. Gives false
    // when the values could not be written (logged).
    bool Append(std::span<const int32_t> list);
    bool Append(std::span<const int32_t> list, int start, int end);
    void CloseFileStream();
    // Closes the stream and deletes the file.
    void ClearRecord();

    std::filesystem::path FilePath() const { return mPath / mFileName; }

private:
    bool Fail(const std::string& what);
    void CheckFileName() const;

    std::filesystem::path mPath;
    std::string mFileName;
    int mBytesPerItem;
    int mFileStream = -1;         // file descriptor, open for appending
    int64_t mAppendPosition = 0;  // the end of the last whole value
    std::vector<uint8_t> mBytesBuffer;
};

}  // namespace storage
