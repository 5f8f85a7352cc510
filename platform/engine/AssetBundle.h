#pragma once
// A loaded asset bundle: a zip archive read in place from a bundle file, starting a
// given number of bytes into the file (bundle files carry leading filler). Hands out
// its assets as bytes, text assets and decoded textures by path or by file name, and
// remembers the objects it made so that unloading can destroy them too. Failures go to
// the console and give none; nothing is raised.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/TextAsset.h"
#include "platform/engine/Texture2D.h"

struct zip;

namespace engine {

class AssetBundle {
public:
    // An entry that unpacks to more is refused: a small archive can hold a huge entry.
    static constexpr size_t kMaxEntryBytes = size_t{64} << 20;

    // Opens the archive that starts `offset` bytes into `path`; none (and an error on
    // the console) when the file is missing, too short or no readable zip archive.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, uint64_t offset);

    // Why a name inside a folder is refused (empty when it is fine): empty, absolute,
    // with a backslash, a NUL or a ".." part, any of which could lead out of the folder.
    // `what` names it in the reason ("the asset name ...").
    static std::string CheckAssetName(const std::string& assetName, const std::string& what = "asset name");

    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // The bundle file's name.
    const std::string& name() const { return mName; }
    const std::filesystem::path& path() const { return mPath; }
    uint64_t offset() const { return mOffset; }
    bool isLoaded() const { return mArchive != nullptr; }
    // Asset paths in archive order; entries with refused names are left out.
    const std::vector<std::string>& GetAllAssetNames() const { return mAssetNames; }
    // A full asset path, or a file name with or without its extension.
    bool Contains(const std::string& assetName) const;

    // None (and an error on the console) when the entry is missing, unreadable or
    // larger than kMaxEntryBytes unpacked.
    std::optional<std::vector<uint8_t>> LoadBytes(const std::string& assetName);
    std::shared_ptr<TextAsset> LoadTextAsset(const std::string& assetName);
    std::shared_ptr<Texture2D> LoadTexture(const std::string& assetName);

    // Closes the archive; with unloadAllLoadedObjects also destroys every text asset and
    // texture it handed out.
    void Unload(bool unloadAllLoadedObjects);

    // MD5 of the archive's bytes (the file after its filler), 32 lower-case hex digits;
    // empty when the file cannot be read.
    std::string ComputeHash() const;

    // Bundles opened so far and bundles open now, for diagnostics.
    static int openCount();
    static int liveCount();

private:
    AssetBundle(std::filesystem::path path, uint64_t offset, zip* archive);
    // The archive index of an asset, or -1 with an error on the console.
    int64_t FindEntry(const std::string& assetName) const;
    std::string Describe() const;

    std::filesystem::path mPath;
    uint64_t mOffset;
    std::string mName;
    zip* mArchive;
    std::vector<std::string> mAssetNames;
    std::map<std::string, int64_t> mEntries;
    std::vector<std::weak_ptr<TextAsset>> mLoadedTexts;
    std::vector<std::weak_ptr<Texture2D>> mLoadedTextures;
};

}  // namespace engine
