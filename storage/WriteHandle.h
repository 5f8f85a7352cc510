#pragma once
// Opening a recorder's file for writing: its folder is made first. On failure the
// result is -1, errno tells why and `failedStep` names the step for the error line.
#include <filesystem>

namespace storage {

int OpenForWriting(const std::filesystem::path& folder, const std::filesystem::path& file, const char*& failedStep);

}  // namespace storage
