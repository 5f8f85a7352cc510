/*
 * Keeps rasters as files, one per key: a short head with a magic text, width and height, then the
 * raw pixels. A caller makes a key with PaletteKey and KeyFor, asks FindSize or Find for the
 * entry, and hands a freshly drawn raster to Store when there is none. Both readers check the head
 * against the file's length, so a cut-off or foreign file counts as no entry. An empty folder path
 * turns the cache off without an error.
 */
#include "platform/render/VectorArtCache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/crypto/Sha256.h"
#include "platform/engine/Console.h"
#include "platform/engine/Palette.h"
#include "platform/render/VectorArt.h"

namespace render {

namespace {

// Seven bytes of magic and two 4-byte numbers, 15 in all; the pixels start right after.
constexpr size_t kHeaderSize = VectorArtCache::kMagic.size() + 8;

// Lowest byte first whatever the machine: 540 is 0x21C and is written as 1C 02 00 00.
void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

uint32_t GetU32(const std::string& in, size_t at) {
    uint32_t value = 0;
    // Through uint8_t first, because a plain char may be signed and a byte from 0x80 up would then
    // fill the higher bits with ones.
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::filesystem::path VectorArtCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lanesweep" / "art";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / "lanesweep" / "art";
    return {};
}

std::string VectorArtCache::PaletteKey(const engine::Palette& palette) {
    crypto::Sha256 digest;
    for (const auto& [name, hex] : palette.entries()) {
        digest.Update(name);
        // The separators keep a name and its value apart: without them "ab" with "c" and "a" with
        // "bc" would give the same digest.
        digest.Update(std::string_view("="));
        digest.Update(hex);
        digest.Update(std::string_view("\n"));
    }
    return digest.FinishHex();
}

std::optional<std::string> VectorArtCache::KeyFor(const std::filesystem::path& file, std::string_view paletteKey,
                                                  float scale) {
    struct stat stamp {};
    if (::stat(file.c_str(), &stamp) != 0) return std::nullopt;
    crypto::Sha256 digest;
    digest.Update(file.string());
    char text[160];
    // Scales that agree to six decimals share an entry. Any change to this text renames all
    // entries, so those already on disk are no longer found.
    std::snprintf(text, sizeof text, "\nsize %lld mtime %lld.%09ld inode %llu:%llu\nscale %.6f\npalette ",
                  static_cast<long long>(stamp.st_size), static_cast<long long>(stamp.st_mtim.tv_sec),
                  static_cast<long>(stamp.st_mtim.tv_nsec), static_cast<unsigned long long>(stamp.st_dev),
                  static_cast<unsigned long long>(stamp.st_ino), static_cast<double>(scale));
    digest.Update(std::string_view(text));
    digest.Update(paletteKey);
    return digest.FinishHex();
}

VectorArtCache::VectorArtCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::pair<int, int>> VectorArtCache::FindSize(const std::string& key) const {
    if (folder_.empty()) return std::nullopt;
    const std::filesystem::path file = folder_ / (key + kExtension);
    std::ifstream in(file, std::ios::binary);
    std::string head(kHeaderSize, '\0');
    if (!in || !in.read(head.data(), static_cast<std::streamsize>(kHeaderSize))) return std::nullopt;
    if (std::string_view(head).substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const uint32_t width = GetU32(head, kMagic.size());
    const uint32_t height = GetU32(head, kMagic.size() + 4);
    // Checked before the sizes are multiplied, so a damaged head cannot ask for a huge raster; at
    // the limit the pixels take 4096 * 4096 * 4 = 67108864 bytes.
    if (width < 1 || height < 1 || width > VectorArt::kMaxSide || height > VectorArt::kMaxSide) return std::nullopt;
    std::error_code error;
    // A 72 x 72 raster must be 15 + 20736 = 20751 bytes long. This finds a cut-off entry without
    // reading its pixels.
    if (std::filesystem::file_size(file, error) != kHeaderSize + static_cast<size_t>(width) * height * 4 || error) {
        return std::nullopt;
    }
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

// Repeats the checks of FindSize, since the file may have been replaced or removed between the two
// calls.
std::optional<VectorArtCache::Raster> VectorArtCache::Find(const std::string& key) const {
    if (folder_.empty()) return std::nullopt;
    std::ifstream in(folder_ / (key + kExtension), std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // The stream was opened at its end, so its position is the length; a failed tellg gives -1,
    // which becomes 0 and is refused below.
    const auto size = static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0));
    std::string head(kHeaderSize, '\0');
    in.seekg(0);
    if (size < kHeaderSize || !in.read(head.data(), static_cast<std::streamsize>(kHeaderSize))) return std::nullopt;
    if (std::string_view(head).substr(0, kMagic.size()) != kMagic) return std::nullopt;
    const uint32_t width = GetU32(head, kMagic.size());
    const uint32_t height = GetU32(head, kMagic.size() + 4);
    if (width < 1 || height < 1 || width > VectorArt::kMaxSide || height > VectorArt::kMaxSide) return std::nullopt;
    if (size != kHeaderSize + static_cast<size_t>(width) * height * 4) return std::nullopt;
    Raster raster{static_cast<int>(width), static_cast<int>(height), {}};
    raster.rgba.resize(size - kHeaderSize);
    if (!in.read(reinterpret_cast<char*>(raster.rgba.data()), static_cast<std::streamsize>(raster.rgba.size()))) {
        return std::nullopt;
    }
    return raster;
}

bool VectorArtCache::Store(const std::string& key, const Raster& raster) const {
    if (folder_.empty()) return false;
    const std::filesystem::path file = folder_ / (key + kExtension);
    // The process number keeps two processes storing the same key from writing into one temporary
    // file. It lies in the same folder, so the rename stays within one file system.
    const std::filesystem::path temporary =
        folder_ / (key + kExtension + ".tmp" + std::to_string(static_cast<long>(::getpid())));
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    bool written = !error;
    if (written) {
        std::string head(kMagic);
        PutU32(head, static_cast<uint32_t>(raster.width));
        PutU32(head, static_cast<uint32_t>(raster.height));
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(reinterpret_cast<const char*>(raster.rgba.data()), static_cast<std::streamsize>(raster.rgba.size()));
        // Closing flushes the last bytes, so a full disk shows in the stream's state before the
        // rename and not after it.
        out.close();
        written = static_cast<bool>(out);
        if (written) std::filesystem::rename(temporary, file, error);
        written = written && !error;
    }
    if (!written) {
        // Drops what a failed write or rename left behind; whether that works does not change the
        // result.
        std::filesystem::remove(temporary, error);
        if (!warned_) {
            // Store is const, so the flag is mutable. A copy of the cache carries its own flag
            // from then on.
            warned_ = true;
            engine::Console::Warning("art cache: cannot write to " + folder_.string() +
                                     "; the art is drawn again at every start");
        }
    }
    return written;
}

}  // namespace render
