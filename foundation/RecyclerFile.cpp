#include "foundation/RecyclerFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/Console.h"

namespace {

// The mapping reaches this far past the file's capacity, so items written while the
// file grows seldom need a new mapping.
constexpr std::size_t kMapSlack = 64 * 1024;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::map<std::string, std::shared_ptr<RecyclerFile>>& Files() {
    static std::map<std::string, std::shared_ptr<RecyclerFile>> files;
    return files;
}

std::size_t RoundUpToPage(std::size_t size) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
}

// True when every byte is ASCII other than NUL: the common case, checked eight bytes
// at a time without decoding.
bool IsPlainAscii(std::string_view s) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighs = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        // A high bit set, or a zero byte (the classic has-zero-byte test).
        if ((word & kHighs) != 0 || ((word - kOnes) & ~word & kHighs) != 0) return false;
    }
    for (; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0 || c >= 0x80) return false;
    }
    return true;
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when it is malformed or NUL.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead == 0) return 0;
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < low || second > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

bool IsValidText(std::string_view s) {
    if (IsPlainAscii(s)) return true;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = SequenceLength(s, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void AppendRepaired(std::string& out, std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = SequenceLength(s, i);
        if (length == 0) {
            out += kReplacement;
            ++i;
        } else {
            out.append(s.substr(i, length));
            i += length;
        }
    }
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kBlanks = " \t\n\r\v\f";
    const std::size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void RecyclerFile::ResetStatics() {
    auto files = std::move(Files());
    Files().clear();
    for (auto& [name, file] : files) file->Close();
}

std::filesystem::path RecyclerFile::SaveDirectory() { return engine::Application::persistentDataPath() / "Log"; }

std::shared_ptr<RecyclerFile> RecyclerFile::GetFile(const std::string& fileName, int64_t capacity) {
    auto& files = Files();
    if (auto found = files.find(fileName); found != files.end()) return found->second;
    std::shared_ptr<RecyclerFile> file(new RecyclerFile(fileName, capacity));
    files.emplace(fileName, file);
    return file;
}

void RecyclerFile::DeleteFile(const std::string& fileName) {
    if (auto found = Files().find(fileName); found != Files().end()) found->second->Close();
    const std::filesystem::path path = SaveDirectory() / fileName;
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        engine::Console::Warning(fmt::format("RecyclerFile: cannot delete {}: {}", path.string(), error.message()));
    }
}

RecyclerFile::RecyclerFile(std::string fileName, int64_t capacity)
    : mFileName(std::move(fileName)), mPath(SaveDirectory() / mFileName), mCapacity(std::max<int64_t>(capacity, 1)) {}

RecyclerFile::~RecyclerFile() { CloseStream(); }

void RecyclerFile::Write(std::string_view s) {
    if (mClosed) {
        engine::Console::Warning(fmt::format("RecyclerFile: {} is closed; item dropped", mPath.string()));
        return;
    }
    if (mFile < 0 && !OpenStream()) return;

    std::string_view item = s;
    if (!IsPlainAscii(s)) {
        mItem.clear();
        AppendRepaired(mItem, s);
        item = mItem;
    }
    if (!PutItem(mPosition, item)) return;
    mPosition += static_cast<int64_t>(item.size() + ITEM_END.size());

    if (mPosition >= mFileSize) {
        // The file has grown.
        mFileSize = mPosition;
        if (mFileSize >= mCapacity) mPosition = 0;
        return;
    }
    if (mPosition >= mCapacity && CutAt(mPosition)) {
        // A wrapped pass has reached the capacity; less than one item of the oldest ones
        // followed. Wrapping here, instead of when an item passes the end, keeps items of
        // differing sizes from growing the file a little with every pass.
        mPosition = 0;
        return;
    }
    const auto markerEnd = mPosition + static_cast<int64_t>(LOG_END.size());
    if (markerEnd < mFileSize) {
        // Older items follow. Mark the newest end, and blank what is left of the item
        // the marker ran into, so the oldest survivor starts cleanly after it.
        std::memcpy(mMap + mPosition, LOG_END.data(), LOG_END.size());
        BlankUpTo(markerEnd, FindBytes(ITEM_END, markerEnd));
    } else {
        // The marker does not fit before the end of the file: what is left there is the
        // remains of the oldest items. Blank it, so no fragment reads back as the newest
        // item. The ring wraps within the next item or two.
        BlankUpTo(mPosition, mFileSize);
    }
}

bool RecyclerFile::CutAt(int64_t size) {
    if (::ftruncate(mFile, size) != 0) {
        Warn("cannot shorten", errno);
        return false;
    }
    mFileSize = size;
    return true;
}

std::vector<std::string> RecyclerFile::ReadAllItems() {
    CloseStream();
    std::vector<std::string> items;
    std::error_code error;
    if (!std::filesystem::exists(mPath, error)) return items;

    std::ifstream in(mPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        engine::Console::Warning(fmt::format("RecyclerFile: cannot read {}", mPath.string()));
        return items;
    }

    std::size_t boundary = std::string::npos;
    std::size_t damaged = 0;
    std::size_t start = 0;
    const std::string_view all(text);
    for (std::size_t end; (end = all.find(ITEM_END, start)) != std::string_view::npos; start = end + ITEM_END.size()) {
        const std::string_view piece = Trim(all.substr(start, end - start));
        if (piece.empty()) continue;
        if (piece.find(LOG_END_SHORT) != std::string_view::npos) {
            if (boundary == std::string::npos) boundary = items.size();
        } else if (IsValidText(piece)) {
            items.emplace_back(piece);
        } else {
            ++damaged;
        }
    }
    // A last piece without its terminator was cut off.
    if (!Trim(all.substr(start)).empty()) ++damaged;
    if (damaged > 0) {
        engine::Console::Warning(
            fmt::format("RecyclerFile: {} has {} damaged piece(s); they were skipped", mPath.string(), damaged));
    }

    // The newest items lie before the marker, the older ones after it.
    if (boundary != std::string::npos && boundary > 0) {
        std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(boundary), items.end());
    }
    return items;
}

void RecyclerFile::Close() {
    if (mClosed) return;
    mClosed = true;
    CloseStream();
    auto self = shared_from_this();  // the registry may hold the last reference
    if (auto found = Files().find(mFileName); found != Files().end() && found->second == self) {
        Files().erase(found);
    }
}

bool RecyclerFile::OpenStream() {
    std::error_code error;
    std::filesystem::create_directories(SaveDirectory(), error);
    if (error) {
        Warn("cannot create the folder of", error.value());
        return false;
    }
    const int file = ::open(mPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        Warn("cannot open", errno);
        return false;
    }
    struct stat status {};
    const bool statted = ::fstat(file, &status) == 0;
    if (!statted || !S_ISREG(status.st_mode)) {
        Warn(statted ? "not a regular file:" : "cannot open", statted ? EINVAL : errno);
        ::close(file);
        return false;
    }
    mFile = file;
    mFileSize = status.st_size;
    if (!MapAtLeast(static_cast<std::size_t>(std::max(mFileSize, mCapacity)) + kMapSlack)) {
        CloseStream();
        return false;
    }
    mPosition = FindBytes(LOG_END_PATTERN, 0);
    if (mPosition == mFileSize) {
        // No marker: resume after the last whole item, so that the remains of a cut-off
        // item are overwritten instead of being glued to the next one.
        const std::string_view file(mMap, static_cast<std::size_t>(mFileSize));
        const std::size_t last = file.rfind(ITEM_END);
        mPosition = last == std::string_view::npos ? 0 : static_cast<int64_t>(last + ITEM_END.size());
        if (mPosition >= mCapacity) mPosition = 0;  // full: the ring wraps with the next item
    }
    return true;
}

void RecyclerFile::CloseStream() {
    if (mMap != nullptr) ::munmap(mMap, mMapSize);
    if (mFile >= 0) ::close(mFile);
    mMap = nullptr;
    mMapSize = 0;
    mFile = -1;
}

bool RecyclerFile::MapAtLeast(std::size_t size) {
    if (size <= mMapSize) return true;
    const std::size_t newSize = RoundUpToPage(std::max(size, 2 * mMapSize));
    // Pages past the end of the file are never touched through the mapping; the file is
    // grown by ordinary writes first.
    void* map = ::mmap(nullptr, newSize, PROT_READ | PROT_WRITE, MAP_SHARED, mFile, 0);
    if (map == MAP_FAILED) {
        Warn("cannot map", errno);
        return false;
    }
    if (mMap != nullptr) ::munmap(mMap, mMapSize);
    mMap = static_cast<char*>(map);
    mMapSize = newSize;
    return true;
}

bool RecyclerFile::PutItem(int64_t offset, std::string_view item) {
    const std::size_t total = item.size() + ITEM_END.size();
    const int64_t end = offset + static_cast<int64_t>(total);
    if (end <= mFileSize) {
        std::memcpy(mMap + offset, item.data(), item.size());
        std::memcpy(mMap + offset + item.size(), ITEM_END.data(), ITEM_END.size());
        return true;
    }
    if (!MapAtLeast(static_cast<std::size_t>(end) + kMapSlack)) return false;
    std::string bytes;
    bytes.reserve(total);
    bytes.append(item).append(ITEM_END);
    // The part past the end goes first: if it fails, nothing inside the file changed.
    const auto inside = static_cast<std::size_t>(mFileSize - offset);
    for (std::size_t done = inside; done < total;) {
        const ssize_t written = ::pwrite(mFile, bytes.data() + done, total - done, offset + static_cast<int64_t>(done));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int reason = written < 0 ? errno : ENOSPC;
            // A part of this item must not pass for data.
            if (::ftruncate(mFile, mFileSize) != 0) Warn("cannot cut back", errno);
            Warn("cannot write to", reason);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    std::memcpy(mMap + offset, bytes.data(), inside);
    return true;
}

void RecyclerFile::BlankUpTo(int64_t from, int64_t to) {
    // Bytes that are blank already are left alone: after taking over a damaged file,
    // long runs of blanks would otherwise be rewritten by every item.
    const std::string_view remains(mMap + from, static_cast<std::size_t>(to - from));
    const std::size_t last = remains.find_last_not_of(' ');
    if (last != std::string_view::npos) std::memset(mMap + from, ' ', last + 1);
}

int64_t RecyclerFile::FindBytes(std::string_view pattern, int64_t from) const {
    if (mMap == nullptr || from >= mFileSize) return mFileSize;
    // Both patterns end in a line feed, which is rare in log text: look for the last
    // byte, then compare the rest. Most searches end within one item.
    const std::size_t rest = pattern.size() - 1;
    const char* const end = mMap + mFileSize;
    for (const char* at = mMap + from + rest; at < end; ++at) {
        at = static_cast<const char*>(std::memchr(at, pattern.back(), static_cast<std::size_t>(end - at)));
        if (at == nullptr) break;
        if (std::memcmp(at - rest, pattern.data(), rest) == 0) return at - rest - mMap;
    }
    return mFileSize;
}

void RecyclerFile::Warn(std::string_view what, int error) const {
    engine::Console::Warning(fmt::format("RecyclerFile: {} {}: {}", what, mPath.string(),
                                         std::error_code(error, std::generic_category()).message()));
}
