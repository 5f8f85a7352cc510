#pragma once
// Reads the text manifests that accompany bundles: the list of assets in each bundle
// and an optional MD5 line for the bundle file, and filters the asset lists.
//
// Manifest text: lines separated by line feeds; the line "Assets:" opens the asset
// list, every later line beginning with "- " names one asset; a line beginning with
// "MD5: " carries the bundle file's MD5.
#include <memory>
#include <string>
#include <vector>

#include "storage/AssetArray.h"
#include "storage/BundleManifestItem.h"

namespace storage {

class BundleManifestLoader {
public:
    static constexpr const char* MD5Mark = "MD5: ";
    static constexpr const char* AssetsStart = "Assets:";
    static constexpr const char* AssetsMark = "- ";
    // Longer asset lines are no paths (the system's own limit is 4096) and are skipped:
    // the file filters' regular expressions would overflow the stack on them.
    static constexpr size_t kMaxAssetPathLength = 4096;

    // One item per text asset of the array, named after the asset without its bundle
    // file type, with the asset list of its text (no MD5 check). Empty without array.
    static std::vector<std::shared_ptr<BundleManifestItem>> LoadBundleManifests(AssetArray* bundleManifests);
    // None when the name is empty or the file is missing or unreadable. A manifest whose
    // MD5 differs from fileMD5 is deleted and gives none.
    static std::shared_ptr<BundleManifestItem> LoadBundleManifestFormFile(const std::string& name,
                                                                          const std::string& path,
                                                                          const std::string& fileMD5);
    // The asset list. When the manifest's MD5 and fileMD5 are both set and differ: the
    // warning "Unmatched md5: ...", unmatchedMD5 set and an empty list.
    static std::vector<std::string> ParseManifest(const std::string& name, const std::string& manifest,
                                                  const std::string& fileMD5, bool& unmatchedMD5);

    // For each item with files: filteredFiles = the files FileUtils::IsMatch keeps,
    // filteredFileNames = their names without extension.
    static void FilterFiles(const std::vector<std::shared_ptr<BundleManifestItem>>& items,
                            const std::string& matchRegex, const std::string& unmatchRegex);
    static std::vector<std::string> FilterFiles(const std::vector<std::string>& files, const std::string& matchRegex,
                                                const std::string& unmatchRegex);
    static std::vector<std::string> GetFileNames(const std::vector<std::string>& files);

    // The bundle name of a manifest asset: everything from the last ".bundle" on removed
    // (a name with a line break stays as it is).
    static std::string BundleNameOf(const std::string& manifestName);
};

}  // namespace storage
