/*
 * Hashes the .json files directly inside root/JsonFile, so that the result depends on their names
 * and bytes but not on where the folder lies.
 */
#include "app/TablesDigest.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/crypto/Sha256.h"

namespace app {

std::string TablesDigest(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root / "JsonFile", error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error)
        throw std::runtime_error("cannot list the tables in " + (root / "JsonFile").string() + ": " + error.message());
    // Directories are listed in no fixed order, which would change the digest.
    std::sort(files.begin(), files.end());
    crypto::Sha256 sha;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that did not open has failed without reaching its end; an empty table passes.
        if (!in && !in.eof()) throw std::runtime_error("cannot read the table " + file.string());
        const std::string name = file.filename().string();
        const std::string body = text.str();
        // Lengths keep one file's end from passing for the next one's start.
        sha.Update(std::to_string(name.size()) + ":" + name + std::to_string(body.size()) + ":");
        // A file a.json holding {} goes in as 6:a.json2:{} in total.
        sha.Update(body);
    }
    return sha.FinishHex();
}

}  // namespace app
