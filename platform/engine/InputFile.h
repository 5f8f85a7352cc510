#pragma once
// Reads a whole file given from outside (a configuration, a table, settings) and says in
// the user's terms why it cannot: missing, a folder, no permission, too large.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class InputFile {
public:
    // Far above any configuration file; a larger one is refused before it is read.
    static constexpr uintmax_t kMaxBytes = 64u << 20;

    // The file's bytes, or nullopt with `problem` set ("does not exist", "is a folder,
    // not a file", "is not a regular file", "cannot be read: Permission denied", "is
    // larger than 64 MB").
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& problem);
};

}  // namespace engine
