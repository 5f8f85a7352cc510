#include "storage/BundleManifestLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "foundation/FileUtils.h"
#include "platform/engine/Console.h"
#include "platform/engine/TextAsset.h"

namespace storage {

namespace {
constexpr std::string_view kWhitespace = " \t\r\n\f\v";

// Text of whitespace alone gives an empty string. For " ab \r" first is 1 and last is 2, so two
// characters are kept; the carriage return of a CRLF line end goes too.
std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhitespace);
    return std::string(text.substr(first, last - first + 1));
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal instead
// of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
}  // namespace

std::string BundleManifestLoader::BundleNameOf(const std::string& manifestName) {
    // The pattern "^(.*)\\.bundle.*$" replaced by "$1", without the regex engine, whose
    // recursion overflows the stack on long names: the greedy group ends at the last
    // ".bundle", and a line break (which "." does not match) keeps the name as it is.
    if (manifestName.find_first_of("\r\n") != std::string::npos) return manifestName;
    // "a.bundle.b.bundle.manifest" becomes "a.bundle.b": the search runs from the end, so an
    // earlier ".bundle" stays in the name.
    const size_t found = manifestName.rfind(".bundle");
    return found == std::string::npos ? manifestName : manifestName.substr(0, found);
}

std::vector<std::shared_ptr<BundleManifestItem>> BundleManifestLoader::LoadBundleManifests(
    AssetArray* bundleManifests) {
    std::vector<std::shared_ptr<BundleManifestItem>> items;
    if (!bundleManifests) return items;
    for (const std::shared_ptr<engine::Object>& object : bundleManifests->objects()) {
        auto text = std::dynamic_pointer_cast<engine::TextAsset>(object);
        if (!text) continue;
        auto item = std::make_shared<BundleManifestItem>();
        item->name = BundleNameOf(text->name);
        bool unmatched = false;
        item->files = ParseManifest(item->name, std::string(text->text()), "", unmatched);
        items.push_back(std::move(item));
    }
    return items;
}

std::shared_ptr<BundleManifestItem> BundleManifestLoader::LoadBundleManifestFormFile(const std::string& name,
                                                                                     const std::string& path,
                                                                                     const std::string& fileMD5) {
    if (name.empty()) return nullptr;
    std::error_code error;
    // The overload with an error code reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string manifest{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The buffer iterators leave the stream's state alone; what shows here is a failed open, which
    // sets the fail bit without the end-of-file bit.
    if (!in.good() && !in.eof()) {
        engine::Console::Warning("BundleManifestLoader: cannot read " + path);
        return nullptr;
    }
    // Closed before the possible removal below, since some systems refuse to delete an open file.
    in.close();
    bool unmatched = false;
    std::vector<std::string> files = ParseManifest(name, manifest, fileMD5, unmatched);
    if (unmatched) {
        // A stale manifest: removing it lets the next download bring a matching one.
        if (!std::filesystem::remove(path, error) && error) {
            engine::Console::Warning("BundleManifestLoader: cannot delete " + path + ": " + error.message());
        }
        return nullptr;
    }
    auto item = std::make_shared<BundleManifestItem>();
    item->name = name;
    item->files = std::move(files);
    return item;
}

std::vector<std::string> BundleManifestLoader::ParseManifest(const std::string& name, const std::string& manifest,
                                                             const std::string& fileMD5, bool& unmatchedMD5) {
    unmatchedMD5 = false;
    std::vector<std::string> files;
    bool inAssets = false;
    const std::string_view text(manifest);
    size_t start = 0;
    // With "<=" an empty text still makes one pass with an empty line and then ends, because start
    // moves to end + 1.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Tested before the list state, so an MD5 line counts before, inside or after the asset
        // list; a mismatch found late drops the paths gathered so far.
        if (StartsWith(line, MD5Mark)) {
            const std::string md5 = Trim(line.substr(std::string_view(MD5Mark).size()));
            if (!md5.empty() && !fileMD5.empty() && md5 != fileMD5) {
                engine::Console::Warning("Unmatched md5: name=" + name + " md5=" + md5 + " fileMD5=" + fileMD5);
                unmatchedMD5 = true;
                return {};
            }
        } else if (!inAssets) {
            // The line must equal the mark exactly. Once set, the state stays: later lines without
            // "- " are passed over and do not close the list.
            inAssets = line == AssetsStart;
        } else if (StartsWith(line, AssetsMark)) {
            const std::string_view asset = line.substr(std::string_view(AssetsMark).size());
            if (asset.size() > kMaxAssetPathLength) {
                engine::Console::Warning("BundleManifestLoader: " + name + ": an asset path of " +
                                         std::to_string(asset.size()) + " characters is skipped");
                continue;
            }
            files.emplace_back(asset);
        }
    }
    return files;
}

void BundleManifestLoader::FilterFiles(const std::vector<std::shared_ptr<BundleManifestItem>>& items,
                                       const std::string& matchRegex, const std::string& unmatchRegex) {
    for (const auto& item : items) {
        // An item without files keeps whatever filtered lists it already had.
        if (!item || item->files.empty()) continue;
        // Filtering starts from the full list each time, so another call with other patterns
        // replaces the earlier result instead of narrowing it.
        item->filteredFiles = FilterFiles(item->files, matchRegex, unmatchRegex);
        item->filteredFileNames = GetFileNames(item->filteredFiles);
    }
}

std::vector<std::string> BundleManifestLoader::FilterFiles(const std::vector<std::string>& files,
                                                           const std::string& matchRegex,
                                                           const std::string& unmatchRegex) {
    std::vector<std::string> kept;
    for (const std::string& file : files) {
        if (foundation::FileUtils::IsMatch(file, matchRegex, unmatchRegex)) kept.push_back(file);
    }
    return kept;
}

std::vector<std::string> BundleManifestLoader::GetFileNames(const std::vector<std::string>& files) {
    std::vector<std::string> names;
    names.reserve(files.size());
    // One name per file in the same order, so an index is good for both lists; equal names from
    // different folders are kept.
    for (const std::string& file : files) names.push_back(foundation::FileUtils::GetFileNameWithoutExtension(file));
    return names;
}

}  // namespace storage
