#pragma once
// Icons, buttons and panel frames drawn as SVG files of our own, rasterised with
// librsvg into sprites named after their files ("icon_cash.svg" is the sprite
// "icon_cash"). A file's own width and height are in reference-canvas pixels; it is
// rasterised at the screen's scale, so the sprite is sharp at the size it is drawn.
// Colours in the files name palette entries ("{gold}"), so the palette is the one
// place where the interface's colours are chosen. With a cache, a file already drawn
// at the same scale is read back from disk instead (VectorArtCache).
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Palette;
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace render {

class VectorArtCache;

class VectorArt {
public:
    static constexpr float kMinScale = 0.05f;
    static constexpr int kMaxSide = 4096;  // texture pixels

    // The file with its palette names replaced by the palette's colours. Throws
    // std::runtime_error naming the file and the name that is not in the palette.
    static std::string Resolve(const std::filesystem::path& file, const engine::Palette& palette);
    // One file at `scale` texture pixels per reference pixel. Throws std::runtime_error
    // naming the file when it cannot be read or is not a drawable SVG.
    static std::shared_ptr<engine::Sprite> Rasterize(const std::filesystem::path& file, const engine::Palette& palette,
                                                     float scale);
    // The same, taken from the cache when it holds this file at this scale, and stored
    // there when it did not. `paletteKey` is VectorArtCache::PaletteKey(*palette); the
    // palette is kept for drawing the file later, should its entry be gone by then.
    static std::shared_ptr<engine::Sprite> Load(const std::filesystem::path& file,
                                                const std::shared_ptr<const engine::Palette>& palette, float scale,
                                                const VectorArtCache& cache, const std::string& paletteKey);
    // Every .svg file of the folder, in name order, into the atlas; returns how many.
    static int LoadFolder(const std::filesystem::path& folder, const engine::Palette& palette, float scale,
                          engine::SpriteAtlas& atlas, const VectorArtCache* cache = nullptr);
    // The shipped art (the folder "art" of the text-resources root, with the shared
    // palette) into the shared atlas, through the user's art cache: what the program
    // does at start.
    static int LoadShared(float scale);
};

}  // namespace render
