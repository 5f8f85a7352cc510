#pragma once
// Rasterised interface art kept on disk between runs, so a start whose art has not
// changed reads pixels instead of loading the SVG renderer (and the ~40 libraries it
// pulls in) and drawing every file again. An entry is named by the SHA-256 of the
// file's path and stamp on disk (size, modification time, inode), of the palette and of
// the scale, so a start finds its entries without reading the files, and a changed
// file, palette or window size is simply a new entry. Entries are written to a temporary
// name and renamed, so processes starting side by side never read half a file; a
// damaged or foreign entry is drawn again and replaced.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Palette;
}

namespace render {

class VectorArtCache {
public:
    // Straight (not premultiplied) RGBA, bottom row first, as textures hold them.
    struct Raster {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    static constexpr std::string_view kMagic = "LSART1\n";  // then width, height (u32 LE), pixels
    static constexpr const char* kExtension = ".art";

    // $XDG_CACHE_HOME/lanesweep/art, else ~/.cache/lanesweep/art; none without either.
    static std::filesystem::path DefaultFolder();
    // What names the palette in an entry's name: a digest of its entries.
    static std::string PaletteKey(const engine::Palette& palette);
    // The entry's name for `file` as it stands on disk, drawn with the palette of
    // `paletteKey` at `scale`; none when the file cannot be looked at.
    static std::optional<std::string> KeyFor(const std::filesystem::path& file, std::string_view paletteKey,
                                             float scale);

    explicit VectorArtCache(std::filesystem::path folder);

    // The stored raster's width and height from the entry's head, or none when there is
    // no entry or its length does not fit them.
    std::optional<std::pair<int, int>> FindSize(const std::string& key) const;
    // The stored raster, or none when there is no entry or it is damaged.
    std::optional<Raster> Find(const std::string& key) const;
    // Writes the entry; false (with one warning per cache) when the folder cannot take it.
    bool Store(const std::string& key, const Raster& raster) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    mutable bool warned_ = false;
};

}  // namespace render
