#pragma once
// A file the game creates, made whole before anyone can see it: written under a unique
// temporary name beside its final one (created exclusively, so never through a planted
// link, and close-on-exec, so no child inherits it), flushed, then renamed into place.
// A file at the final name is therefore always complete; a kill mid-write leaves only
// a temporary file, which the destructor removes when it still can.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class NewFile {
public:
    // Opens "<target>.tmp-XXXXXX" for writing. Throws std::system_error naming it.
    explicit NewFile(const std::filesystem::path& target);
    ~NewFile();  // removes the temporary file (and its SQLite companions) unless committed
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    void Write(std::string_view bytes);
    void Write(std::span<const uint8_t> bytes) {
        Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Flushes (unless `flush` is false) and closes the temporary file; another writer
    // (SQLite, a video encoder) may then fill it by its path before Commit.
    void Close(bool flush = true);
    // Renames the temporary file onto the target and flushes the folder (unless
    // `flushFolder` is false: a writer that syncs the file and folder itself later).
    // `replace` false leaves a target that appeared meanwhile alone and throws. Throws
    // std::system_error.
    void Commit(bool replace = true, bool flushFolder = true);

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// The whole of `bytes` as the file `target`, through a NewFile.
void WriteNewFile(const std::filesystem::path& target, std::string_view bytes);

// True when `path` is a symbolic link (dangling or not).
bool IsSymbolicLink(const std::filesystem::path& path);

}  // namespace engine
