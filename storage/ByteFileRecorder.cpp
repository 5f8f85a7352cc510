#include "storage/ByteFileRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "platform/engine/Console.h"
#include "storage/WriteHandle.h"

namespace storage {

ByteFileRecorder::ByteFileRecorder(std::filesystem::path path, std::string fileName)
    : mPath(std::move(path)), mFileName(std::move(fileName)) {}

ByteFileRecorder::~ByteFileRecorder() { CloseFileStream(); }

// Takes its reason from errno, so it must follow the failed system call before another one can
// overwrite it. The constant false lets Write return the call directly.
bool ByteFileRecorder::Fail(const std::string& what) {
    mLastError = what + " " + FilePath().string() + ": " + std::strerror(errno);
    engine::Console::Warning(mLastError);
    return false;
}

int ByteFileRecorder::Read(std::vector<uint8_t>& buffer, int count, int64_t& position) {
    mLastError.clear();
    const std::filesystem::path file = FilePath();
    std::error_code error;
    // A missing file leaves LastError() empty, which tells this 0 apart from that of an error.
    if (!std::filesystem::exists(file, error)) return 0;
    if (mFileStream < 0 || !mReading) {
        CloseFileStream();
        mFileStream = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (mFileStream < 0) {
            Fail("cannot open for reading");
            return 0;
        }
        mReading = true;
    }
    const int64_t size = GetFileSize();
    if (size < 0) {
        Fail("cannot read the size of");
        CloseFileStream();
        return 0;
    }
    if (size == 0) return 0;
    if (count < 0) count = 0;
    // With count 100, a buffer of 10 and a file of 40 bytes, the buffer grows to 40 and count
    // drops to 40. The position still applies: from 30 only 10 bytes are read. The cap keeps the
    // result within an int.
    if (buffer.size() < static_cast<size_t>(count)) {
        buffer.assign(static_cast<size_t>(size), 0);
        count = static_cast<int>(std::min<int64_t>(size, INT32_MAX));
    }
    int done = 0;
    while (done < count) {
        const ssize_t n = ::pread(mFileStream, buffer.data() + done, static_cast<size_t>(count - done),
                                  static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Fail("cannot read");
            CloseFileStream();
            return 0;
        }
        // pread may give less than asked, so only 0 means the end of the file.
        if (n == 0) break;
        done += static_cast<int>(n);
    }
    position += done;
    return done;
}

bool ByteFileRecorder::Write(std::span<const uint8_t> data, int start, int end, int64_t& position, bool flush) {
    if (mReading) throw std::logic_error("Should call CloseFileStream on Read finished.");
    mLastError.clear();
    if (start < 0 || end < start || static_cast<size_t>(end) > data.size()) {
        throw std::out_of_range("ByteFileRecorder.Write: range [" + std::to_string(start) + ", " + std::to_string(end) +
                                ") outside data of " + std::to_string(data.size()) + " bytes");
    }
    if (mFileStream < 0) {
        const char* failedStep = "";
        mFileStream = OpenForWriting(mPath, FilePath(), failedStep);
        if (mFileStream < 0) return Fail(failedStep);
    }
    if (position < 0) {
        position = GetFileSize();
        if (position < 0) {
            Fail("cannot read the size of");
            CloseFileStream();
            return false;
        }
    }
    // One call for the whole range where the system allows it; a short write (disk
    // full, a signal) continues from where it stopped.
    const uint8_t* p = data.data() + start;
    size_t left = static_cast<size_t>(end - start);
    off_t at = static_cast<off_t>(position);
    while (left > 0) {
        const ssize_t n = ::pwrite(mFileStream, p, left, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            Fail("cannot write");
            CloseFileStream();
            return false;
        }
        p += n, left -= static_cast<size_t>(n), at += n;
    }
    if (flush) Flush();
    return true;
}

int64_t ByteFileRecorder::GetFileSize() const {
    if (mFileStream < 0) return -1;
    struct stat info {};
    if (::fstat(mFileStream, &info) != 0) return -1;
    return static_cast<int64_t>(info.st_size);
}

void ByteFileRecorder::CloseFileStream() {
    if (mFileStream >= 0) ::close(mFileStream);
    mFileStream = -1;
    // Clearing the flag is what permits Write again after a Read.
    mReading = false;
}

}  // namespace storage
