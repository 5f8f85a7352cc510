/*
 * Checks what a path leads to before opening it, then reads the whole file as binary, giving each
 * refusal its own wording.
 */
#include "platform/engine/InputFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> InputFile::Read(const std::filesystem::path& file, std::string& problem) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        problem = "does not exist";
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        problem = "is a folder, not a file";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        problem = "is not a regular file";
        return std::nullopt;
    }
    // Exactly 64 MB still passes. When the size cannot be found, the check is skipped and opening
    // the file decides.
    if (const uintmax_t size = std::filesystem::file_size(file, error); !error && size > kMaxBytes) {
        problem = "is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        return std::nullopt;
    }
    // Cleared so that an error left by an earlier call is not reported as the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = std::string("cannot be read: ") + (errno ? std::strerror(errno) : "open failed");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input stream is tested: inserting an empty file sets the fail bit on `text`, yet an
    // empty string is a valid result.
    if (in.bad()) {
        problem = "cannot be read: a read failed";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace engine
