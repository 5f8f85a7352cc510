/*
 * Finds, copies, moves and hashes files through std::filesystem, and does the path-text work
 * around that. The functions keep no state between calls. A search passes each candidate path
 * through the two pattern tests, while copy and move first let one shared check settle the final
 * target and whether there is anything to do. Most file system calls use the error-code overloads,
 * so a failure becomes a console warning or a plain "no", but a malformed pattern throws
 * std::invalid_argument.
 */
#include "foundation/FileUtils.h"

// GCC 12 reports a false "may be used uninitialized" deep inside <regex> when the
// sanitizers are on; the code it points at is the standard library's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <system_error>

#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"
#include "platform/engine/Console.h"

namespace fs = std::filesystem;

namespace foundation {

namespace {

constexpr size_t kDigestChunk = 64 * 1024;

// Nothing is cached: the expression is built anew for each path tested, so a bad pattern shows up
// only once a path is tested against it.
std::regex Compile(const std::string& pattern) {
    try {
        return std::regex(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        throw std::invalid_argument("FileUtils: bad pattern \"" + pattern + "\": " + e.what());
    }
}

bool Matches(const std::string& path, const std::string& pattern) {
    return pattern.empty() || std::regex_search(path, Compile(pattern));
}

void Warn(const std::string& what, const std::error_code& error) {
    engine::Console::Warning("FileUtils: " + what + ": " + error.message());
}

// Follows symbolic links. A missing path or a failed query counts as "no" instead of throwing.
bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The target of a checked copy or move, or empty when nothing is to be done.
fs::path CheckedTarget(const fs::path& src, fs::path dst, bool overwrite) {
    if (!IsFile(src)) return {};
    // Copying "a/x.png" to the existing folder "b" gives the target "b/x.png", and the checks
    // below apply to that full path.
    if (IsFolder(dst)) dst /= src.filename();
    std::error_code error;
    if (fs::exists(dst, error)) {
        // The file system decides whether both are one file, so different spellings or links to it
        // are caught too. That case stops here even when overwrite is set.
        if (fs::equivalent(src, dst, error) || !overwrite) return {};
    } else if (fs::weakly_canonical(src, error) == fs::weakly_canonical(dst, error)) {
        return {};
    }
    return dst;
}

}  // namespace

std::string FileUtils::GetFileName(const std::string& path) { return fs::path(path).filename().string(); }

// Drops only the last extension: "a/b.tar.gz" gives "b.tar".
std::string FileUtils::GetFileNameWithoutExtension(const std::string& path) { return fs::path(path).stem().string(); }

std::string FileUtils::GetDirectoryName(const std::string& path) { return fs::path(path).parent_path().string(); }

std::string FileUtils::CombinePath(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }

bool FileUtils::IsMatch(const std::string& path, const std::string& matchRegex, const std::string& excludeRegex) {
    // An empty path skips the match pattern but is still tested against the exclude pattern. Both
    // search the whole path text, so excluding "tmp" also rejects "tmp/a.png".
    if (!path.empty() && !Matches(path, matchRegex)) return false;
    if (excludeRegex.empty()) return true;
    return !std::regex_search(path, Compile(excludeRegex));
}

void FileUtils::FindFiles(const std::string& path, bool dirOnly, std::vector<std::string>& resFiles,
                          const std::string& matchRegex, const std::string& excludeRegex, int maxDepth) {
    if (dirOnly) {
        if (IsFolder(path) && IsMatch(path, matchRegex, excludeRegex)) resFiles.push_back(path);
        return;
    }
    // A path that names a file is tested by itself, whatever maxDepth is.
    if (IsFile(path)) {
        if (IsMatch(path, matchRegex, excludeRegex)) resFiles.push_back(path);
        return;
    }
    if (!IsFolder(path)) return;
    if (IsMatch(path, matchRegex, excludeRegex)) resFiles.push_back(path);
    if (maxDepth == 0) return;

    std::vector<std::string> found;
    std::error_code error;
    auto collect = [&](auto&& entries) {
        for (const auto& entry : entries) {
            // Kept apart from the listing's error, so an entry that cannot be queried is skipped
            // without causing the warning below.
            std::error_code entryError;
            if (!entry.is_regular_file(entryError)) continue;
            std::string file = entry.path().string();
            if (IsMatch(file, matchRegex, excludeRegex)) found.push_back(std::move(file));
        }
    };
    if (maxDepth < 0) {
        // If the folder cannot be opened, the iterator equals the end iterator: nothing is
        // collected and error is set for the warning.
        collect(fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error));
    } else {
        collect(fs::directory_iterator(path, fs::directory_options::skip_permission_denied, error));
    }
    if (error) Warn("cannot list " + path, error);
    // Directory order is unspecified. Only the new finds are sorted, so earlier contents of
    // resFiles and the folder's own path stay in front.
    std::sort(found.begin(), found.end());
    resFiles.insert(resFiles.end(), found.begin(), found.end());
}

std::vector<std::string> FileUtils::FindFiles(const std::string& path, bool dirOnly, const std::string& matchRegex,
                                              const std::string& excludeRegex, int maxDepth) {
    std::vector<std::string> resFiles;
    FindFiles(path, dirOnly, resFiles, matchRegex, excludeRegex, maxDepth);
    return resFiles;
}

std::string FileUtils::RegexOfFileType(const std::string& fileType) {
    // Both "jpg" and ".jpg" give the pattern \.jpg$. Only the leading dot is escaped; the rest of
    // the type is read as pattern text.
    if (fileType.starts_with('.')) return "\\" + fileType + "$";
    return "\\." + fileType + "$";
}

bool FileUtils::MakePath(const std::string& path) {
    // GetDirectoryName("a.txt") is empty, which means there is no folder to create.
    if (path.empty()) return true;
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Warn("cannot create " + path, error);
    return IsFolder(path);
}

bool FileUtils::CopyFileChecked(const std::string& src, const std::string& dst, bool overwrite) {
    const fs::path target = CheckedTarget(src, dst, overwrite);
    if (target.empty()) return false;
    std::error_code error;
    // Overwriting is always allowed here because CheckedTarget has already turned away an existing
    // target when overwrite is false.
    fs::copy_file(src, target, fs::copy_options::overwrite_existing, error);
    if (error) {
        Warn("cannot copy " + src + " to " + target.string(), error);
        return false;
    }
    return true;
}

bool FileUtils::MoveFileChecked(const std::string& src, const std::string& dst) {
    const fs::path target = CheckedTarget(src, dst, true);
    if (target.empty()) return false;
    std::error_code error;
    // rename replaces an existing target in one step.
    fs::rename(src, target, error);
    // A rename cannot cross file systems, so the move becomes a copy followed by a removal. The
    // source is removed only after the copy succeeded, so a failed copy leaves it in place.
    if (error == std::errc::cross_device_link) {
        error.clear();
        fs::copy_file(src, target, fs::copy_options::overwrite_existing, error);
        if (!error) fs::remove(src, error);
    }
    if (error) {
        Warn("cannot move " + src + " to " + target.string(), error);
        return false;
    }
    return true;
}

std::string FileUtils::GetFileMD5(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        engine::Console::Warning("FileUtils: cannot read " + filePath + " for its MD5");
        return {};
    }
    crypto::Md5 md5;
    std::vector<char> chunk(kDigestChunk);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually falls short and ends the loop, so gcount gives the bytes that
        // really arrived: a 100000-byte file is hashed as 65536 and then 34464 bytes.
        md5.Update(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())));
    }
    // Reaching the end sets only the eof and fail bits; the bad bit marks a real read error, for
    // which no digest of partial data is returned.
    if (in.bad()) {
        engine::Console::Warning("FileUtils: error while reading " + filePath + " for its MD5");
        return {};
    }
    return crypto::Hex::Encode(md5.Finish());
}

}  // namespace foundation
