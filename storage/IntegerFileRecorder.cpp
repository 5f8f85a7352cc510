#include "storage/IntegerFileRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Console.h"
#include "storage/WriteHandle.h"

namespace storage {

IntegerFileRecorder::IntegerFileRecorder(std::filesystem::path path, int bytesPerItem)
    : mPath(std::move(path)), mBytesPerItem(bytesPerItem) {
    if (bytesPerItem != 1 && bytesPerItem != 2 && bytesPerItem != 4) {
        throw std::invalid_argument("bytesPerItem=" + std::to_string(bytesPerItem) + " should be 1 or 2, 4.");
    }
    mBytesBuffer.assign(BUFFER_SIZE, 0);
}

IntegerFileRecorder::~IntegerFileRecorder() { CloseFileStream(); }

void IntegerFileRecorder::SetFileName(std::string fileName) {
    // An open descriptor would keep Append writing to the old file, as it opens by name only when
    // none is open.
    CloseFileStream();
    mFileName = std::move(fileName);
}

void IntegerFileRecorder::CheckFileName() const {
    if (mFileName.empty()) throw std::logic_error("IntegerFileRecorder in " + mPath.string() + " has no file name");
}

bool IntegerFileRecorder::Fail(const std::string& what) {
    engine::Console::Warning("IntegerFileRecorder " + what + " " + FilePath().string() + ": " + std::strerror(errno));
    return false;
}

std::vector<int32_t> IntegerFileRecorder::Read() {
    CheckFileName();
    CloseFileStream();
    std::error_code error;
    if (!std::filesystem::exists(FilePath(), error)) return {};
    const int fd = ::open(FilePath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot open for reading");
        return {};
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        Fail("cannot read the size of");
        ::close(fd);
        return {};
    }
    const auto count = static_cast<size_t>(info.st_size) / static_cast<size_t>(mBytesPerItem);
    std::vector<int32_t> values(count);
    const size_t bytes = count * static_cast<size_t>(mBytesPerItem);
    size_t done = 0;
    size_t value = 0;
    while (done < bytes) {
        const size_t want = std::min<size_t>(BUFFER_SIZE, bytes - done);
        const ssize_t n = ::pread(fd, mBytesBuffer.data(), want, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) Fail("cannot read");
            break;
        }
        // Chunks are whole multiples of the item width unless the read came up short.
        const size_t whole = static_cast<size_t>(n) - static_cast<size_t>(n) % static_cast<size_t>(mBytesPerItem);
        const uint8_t* p = mBytesBuffer.data();
        for (size_t at = 0; at < whole; at += static_cast<size_t>(mBytesPerItem)) {
            switch (mBytesPerItem) {
                case 1:
                    values[value++] = p[at];
                    break;
                case 2:
                    values[value++] = static_cast<int32_t>(p[at] | p[at + 1] << 8);
                    break;
                default:
                    values[value++] = static_cast<int32_t>(
                        static_cast<uint32_t>(p[at]) | static_cast<uint32_t>(p[at + 1]) << 8 |
                        static_cast<uint32_t>(p[at + 2]) << 16 | static_cast<uint32_t>(p[at + 3]) << 24);
            }
        }
        done += whole;
        if (whole == 0) break;
    }
    ::close(fd);
    values.resize(value);
    return values;
}

bool IntegerFileRecorder::Append(std::span<const int32_t> list) {
    return Append(list, 0, static_cast<int>(list.size()));
}

bool IntegerFileRecorder::Append(std::span<const int32_t> list, int start, int end) {
    CheckFileName();
    if (start < 0 || end < start || static_cast<size_t>(end) > list.size()) {
        throw std::out_of_range("IntegerFileRecorder.Append: range [" + std::to_string(start) + ", " +
                                std::to_string(end) + ") outside a list of " + std::to_string(list.size()));
    }
    if (mFileStream < 0) {
        const char* failedStep = "";
        mFileStream = OpenForWriting(mPath, FilePath(), failedStep);
        if (mFileStream < 0) return Fail(failedStep);
        struct stat info {};
        if (::fstat(mFileStream, &info) != 0) {
            Fail("cannot read the size of");
            CloseFileStream();
            return false;
        }
        const int64_t length = info.st_size;
        mAppendPosition = length - length % mBytesPerItem;
        if (mAppendPosition != length) {
            engine::Console::Warning("IntegerFileRecorder " + FilePath().string() +
                                     " ends in a cut-short value at offset " + std::to_string(mAppendPosition) +
                                     "; appending over it");
        }
    }
    const int perChunk = BUFFER_SIZE / mBytesPerItem;
    for (int at = start; at < end;) {
        const int n = std::min(perChunk, end - at);
        uint8_t* p = mBytesBuffer.data();
        for (int k = 0; k < n; ++k) {
            const auto v = static_cast<uint32_t>(list[static_cast<size_t>(at + k)]);
            for (int b = 0; b < mBytesPerItem; ++b) *p++ = static_cast<uint8_t>(v >> (8 * b));
        }
        const uint8_t* out = mBytesBuffer.data();
        size_t left = static_cast<size_t>(n) * static_cast<size_t>(mBytesPerItem);
        while (left > 0) {
            const ssize_t written = ::pwrite(mFileStream, out, left, static_cast<off_t>(mAppendPosition));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                if (written == 0) errno = ENOSPC;
                Fail("cannot write");
                CloseFileStream();
                return false;
            }
            out += written, left -= static_cast<size_t>(written), mAppendPosition += written;
        }
        at += n;
    }
    return true;
}

void IntegerFileRecorder::CloseFileStream() {
    if (mFileStream >= 0) ::close(mFileStream);
    mFileStream = -1;
}

void IntegerFileRecorder::ClearRecord() {
    CloseFileStream();
    // With an empty name FilePath() is the folder itself, which remove would delete if it were
    // empty.
    if (mFileName.empty()) return;
    std::error_code error;
    if (!std::filesystem::exists(mPath, error) || !std::filesystem::exists(FilePath(), error)) return;
    // remove also gives false, without an error, when the file is already gone, which needs no
    // warning.
    if (!std::filesystem::remove(FilePath(), error) && error) {
        engine::Console::Warning("IntegerFileRecorder cannot delete " + FilePath().string() + ": " + error.message());
    }
}

}  // namespace storage
