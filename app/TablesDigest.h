#pragma once
// The fingerprint of a set of configuration tables: SHA-256 over every table file's
// name and contents, in name order. Two runs with the same digest read the same tables;
// `--version` prints it and recordings carry it.
#include <filesystem>
#include <string>

namespace app {

// `root` holds the "JsonFile" folder (the text resources' root). Throws
// std::runtime_error naming a table file that cannot be read.
std::string TablesDigest(const std::filesystem::path& root);

}  // namespace app
