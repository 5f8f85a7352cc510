/*
 * Opens a zip archive embedded in a file and serves its entries as bytes, texts and textures.
 * LoadFromFile opens the archive and the constructor indexes its entry names; a load then goes
 * through FindEntry to an archive index and through LoadBytes to the unpacked bytes, which
 * LoadTextAsset and LoadTexture turn into objects. Both keep weak references to what they made,
 * for Unload to use. After Unload, loads fail with a console error, while the name list and
 * Contains still answer from memory and ComputeHash reads the file afresh.
 */
#include "platform/engine/AssetBundle.h"

#include <zip.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"
#include "platform/engine/Console.h"
#include "platform/engine/ImageConversion.h"

namespace engine {

namespace {
constexpr size_t kReadChunk = 64 * 1024;
int g_openCount = 0;
int g_liveCount = 0;

std::string FileNameOf(const std::string& assetPath) {
    const size_t slash = assetPath.rfind('/');
    return slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
}

// Cuts at the last dot only, so "a.b.png" gives "a.b"; a leading dot starts no extension, so
// ".cfg" stays whole.
std::string WithoutExtension(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}
}  // namespace

int AssetBundle::openCount() { return g_openCount; }
int AssetBundle::liveCount() { return g_liveCount; }

std::string AssetBundle::CheckAssetName(const std::string& assetName, const std::string& what) {
    if (assetName.empty()) return "the " + what + " is empty";
    if (assetName.find('\0') != std::string::npos) return "the " + what + " holds a NUL character";
    const std::string quoted = "the " + what + " \"" + assetName + "\"";
    if (assetName.front() == '/') return quoted + " is an absolute path";
    if (assetName.find('\\') != std::string::npos) return quoted + " holds a backslash";
    // Compares whole parts between slashes, so "a/../b" is refused but "a..b" passes. For "a/.."
    // the second round runs from 2 to the length 4, so a last part with no slash after it is
    // checked too.
    size_t start = 0;
    while (start <= assetName.size()) {
        size_t end = assetName.find('/', start);
        if (end == std::string::npos) end = assetName.size();
        if (assetName.compare(start, end - start, "..") == 0) return quoted + " leads out of its folder";
        start = end + 1;
    }
    return {};
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, uint64_t offset) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        Console::Error("AssetBundle: cannot open " + path.string() + ": " + error.message());
        return nullptr;
    }
    // At least one byte must follow the offset; this also keeps the unsigned subtraction size -
    // offset below from wrapping.
    if (size <= offset) {
        Console::Error("AssetBundle: " + path.string() + " has " + std::to_string(size) +
                       " bytes, no archive after its " + std::to_string(offset) + " bytes of filler");
        return nullptr;
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source =
        zip_source_file_create(path.c_str(), offset, static_cast<zip_int64_t>(size - offset), &zipError);
    if (!source) {
        Console::Error("AssetBundle: cannot open " + path.string() + ": " + zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &zipError);
    if (!archive) {
        Console::Error("AssetBundle: " + path.string() + " is no readable bundle at offset " + std::to_string(offset) +
                       ": " + zip_error_strerror(&zipError));
        // The archive takes over the source only when opening succeeds, so on this path it must be
        // freed here.
        zip_source_free(source);
        zip_error_fini(&zipError);
        return nullptr;
    }
    zip_error_fini(&zipError);
    return std::shared_ptr<AssetBundle>(new AssetBundle(path, offset, archive));
}

// Takes ownership of the open archive, which Unload closes. mName is built from mPath because the
// path argument has already been moved from; this relies on mPath being declared before mName.
AssetBundle::AssetBundle(std::filesystem::path path, uint64_t offset, zip* archive)
    : mPath(std::move(path)), mOffset(offset), mName(mPath.filename().string()), mArchive(archive) {
    ++g_openCount;
    ++g_liveCount;
    const zip_int64_t count = zip_get_num_entries(mArchive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(mArchive, static_cast<zip_uint64_t>(i), 0);
        if (!entry) continue;
        std::string entryName(entry);
        if (entryName.empty() || entryName.back() == '/') continue;  // a folder entry
        if (const std::string refused = CheckAssetName(entryName); !refused.empty()) {
            Console::Warning("AssetBundle " + mName + ": entry skipped, " + refused);
            continue;
        }
        // For a repeated entry name emplace keeps the first index, while the name is listed again
        // in mAssetNames. The move has to come second, as it gives entryName away.
        mEntries.emplace(entryName, i);
        mAssetNames.push_back(std::move(entryName));
    }
}

AssetBundle::~AssetBundle() {
    if (mArchive) Unload(false);
}

std::string AssetBundle::Describe() const { return "AssetBundle " + mName; }

// Matches names as FindEntry does but logs nothing, so it can be used to probe for an asset.
bool AssetBundle::Contains(const std::string& assetName) const {
    if (!CheckAssetName(assetName).empty()) return false;
    if (mEntries.count(assetName)) return true;
    for (const std::string& each : mAssetNames) {
        const std::string fileName = FileNameOf(each);
        if (fileName == assetName || WithoutExtension(fileName) == assetName) return true;
    }
    return false;
}

int64_t AssetBundle::FindEntry(const std::string& assetName) const {
    if (!mArchive) {
        Console::Error(Describe() + " is unloaded; cannot load \"" + assetName + "\"");
        return -1;
    }
    if (const std::string refused = CheckAssetName(assetName); !refused.empty()) {
        Console::Error(Describe() + ": asset refused, " + refused);
        return -1;
    }
    // A full path wins over a bare file name. Otherwise the first match in archive order is taken:
    // with "a/x.png" before "b/x.json", asking for "x" gives "a/x.png".
    if (auto found = mEntries.find(assetName); found != mEntries.end()) return found->second;
    for (const std::string& each : mAssetNames) {
        const std::string fileName = FileNameOf(each);
        if (fileName == assetName || WithoutExtension(fileName) == assetName) return mEntries.at(each);
    }
    Console::Error(Describe() + " holds no asset \"" + assetName + "\"");
    return -1;
}

std::optional<std::vector<uint8_t>> AssetBundle::LoadBytes(const std::string& assetName) {
    const int64_t index = FindEntry(assetName);
    if (index < 0) return std::nullopt;
    zip_file_t* file = zip_fopen_index(mArchive, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        Console::Error(Describe() + ": cannot open \"" + assetName + "\": " + zip_strerror(mArchive));
        return std::nullopt;
    }
    const std::string tooLarge = Describe() + ": refused \"" + assetName + "\": it unpacks to more than " +
                                 std::to_string(kMaxEntryBytes >> 20) + " MB";
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Refuses an oversized entry before unpacking anything when the archive states its size; if no
    // size is stated, the count in the loop below decides. An entry of exactly 64 MB still passes.
    if (zip_stat_index(mArchive, static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
        stat.size > kMaxEntryBytes) {
        Console::Error(tooLarge);
        zip_fclose(file);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> chunk(kReadChunk);
    while (true) {
        const zip_int64_t read = zip_fread(file, chunk.data(), chunk.size());
        if (read < 0) {
            Console::Error(Describe() + ": cannot read \"" + assetName + "\": " + zip_file_strerror(file));
            zip_fclose(file);
            return std::nullopt;
        }
        if (read == 0) break;
        // The stated size is the archive's word; the unpacked bytes are counted too.
        if (bytes.size() + static_cast<size_t>(read) > kMaxEntryBytes) {
            Console::Error(tooLarge);
            zip_fclose(file);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + read);
    }
    zip_fclose(file);
    return bytes;
}

std::shared_ptr<TextAsset> AssetBundle::LoadTextAsset(const std::string& assetName) {
    std::optional<std::vector<uint8_t>> bytes = LoadBytes(assetName);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<TextAsset>(WithoutExtension(FileNameOf(assetName)), std::move(*bytes));
    // Held weakly, so the bundle does not keep the asset alive; one that has expired by then is
    // skipped in Unload.
    mLoadedTexts.push_back(asset);
    return asset;
}

std::shared_ptr<Texture2D> AssetBundle::LoadTexture(const std::string& assetName) {
    std::optional<std::vector<uint8_t>> bytes = LoadBytes(assetName);
    if (!bytes) return nullptr;
    std::shared_ptr<Texture2D> texture;
    // A std::runtime_error from the decoder becomes a console error and a null result, like the
    // other load failures; other exception types are not caught here.
    try {
        texture = ImageConversion::Decode(*bytes, WithoutExtension(FileNameOf(assetName)));
    } catch (const std::runtime_error& error) {
        Console::Error(Describe() + ": " + error.what());
        return nullptr;
    }
    mLoadedTextures.push_back(texture);
    return texture;
}

// May be called again, as the archive is closed and counted down only once. Both lists are cleared
// either way, so after Unload(false) a later Unload(true) no longer reaches the objects handed out
// before.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (mArchive) {
        zip_discard(mArchive);
        mArchive = nullptr;
        --g_liveCount;
    }
    if (unloadAllLoadedObjects) {
        for (const auto& weak : mLoadedTexts) {
            if (auto asset = weak.lock()) asset->Destroy();
        }
        for (const auto& weak : mLoadedTextures) {
            if (auto texture = weak.lock()) texture->Destroy();
        }
    }
    mLoadedTexts.clear();
    mLoadedTextures.clear();
}

std::string AssetBundle::ComputeHash() const {
    std::ifstream in(mPath, std::ios::binary);
    if (!in) return {};
    in.seekg(static_cast<std::streamoff>(mOffset));
    crypto::Md5 md5;
    std::vector<char> chunk(kReadChunk);
    // The last read usually comes up short and sets the end and fail flags, yet gcount() still
    // gives the bytes it got, so they are hashed before the loop ends. That is why only bad() is
    // taken as a read error afterwards.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        md5.Update(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())));
    }
    if (in.bad()) return {};
    const crypto::Md5::Digest digest = md5.Finish();
    return crypto::Hex::Encode(digest);
}

}  // namespace engine
