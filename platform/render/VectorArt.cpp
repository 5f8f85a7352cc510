/*
 * Turns SVG files into sprites: the text is read, palette names in braces become colours, librsvg
 * draws the result onto a cairo surface, and the pixels are converted to the layout textures take.
 * Rasterize does all of this at once. Load first asks the cache for an entry's size and, on a hit,
 * puts off reading the pixels until the texture is uploaded. LoadFolder runs one of the two over a
 * folder and fills the atlas. Failures travel as std::runtime_error naming the file, except inside
 * a deferred upload, where they go to the console.
 */
#include "platform/render/VectorArt.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/engine/Console.h"
#include "platform/engine/Palette.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteAtlas.h"
#include "platform/engine/TextResources.h"
#include "platform/engine/Texture2D.h"
#include "platform/render/VectorArtCache.h"

namespace render {

namespace {

std::runtime_error ArtError(const std::filesystem::path& file, const std::string& reason) {
    return std::runtime_error("art " + file.string() + ": " + reason);
}

// Plain ASCII ranges, so the answer does not depend on the locale and a byte of a longer UTF-8
// character ends a name.
bool NameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

std::string VectorArt::Resolve(const std::filesystem::path& file, const engine::Palette& palette) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ArtError(file, "cannot be read");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && NameChar(text[end])) ++end;
        // A palette name needs at least one name character and a closing brace right after it:
        // "{gold}" qualifies, while "{}", "{fill:red}" and a brace at the end of the text do not.
        // Then just the brace is copied and the scan goes on with the character after it.
        if (end == i + 1 || end >= text.size() || text[end] != '}') {
            out += text[i];  // a brace of a style sheet, not a palette name
            continue;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        if (!palette.Has(name)) throw ArtError(file, "colour {" + name + "} is not in the palette");
        out += palette.Hex(name);
        // Lands on the closing brace, which the loop's own step then passes.
        i = end;
    }
    return out;
}

namespace {

VectorArtCache::Raster Draw(const std::filesystem::path& file, const std::string& svg, float scale) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        const std::string reason = error ? error->message : "not an SVG document";
        if (error) g_error_free(error);
        throw ArtError(file, reason);
    }
    gdouble width = 0, height = 0;
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) || !(width > 0) || !(height > 0)) {
        g_object_unref(handle);
        throw ArtError(file, "needs a width and a height in pixels");
    }
    // Rounded up so that a part of a pixel still gets a texel: 25 wide at scale 0.5 is 12.5, so
    // 13. The clamp keeps a tiny picture at one texel or more.
    const int textureWidth = std::clamp(static_cast<int>(std::ceil(width * scale)), 1, VectorArt::kMaxSide);
    const int textureHeight = std::clamp(static_cast<int>(std::ceil(height * scale)), 1, VectorArt::kMaxSide);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, textureWidth, textureHeight);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(textureWidth), static_cast<double>(textureHeight)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        const std::string reason = error ? error->message : "cannot be drawn";
        if (error) g_error_free(error);
        cairo_surface_destroy(surface);
        throw ArtError(file, reason);
    }
    // Cairo has to finish pending drawing before its pixels are read directly.
    cairo_surface_flush(surface);

    // Cairo's pixels are premultiplied, top row first; textures are straight, bottom first.
    VectorArtCache::Raster raster{textureWidth, textureHeight, {}};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    raster.rgba.resize(static_cast<size_t>(textureWidth) * textureHeight * 4);
    for (int y = 0; y < textureHeight; ++y) {
        // Rows start `stride` bytes apart, which may be more than four times the width. A pixel is
        // a 32-bit word in the machine's byte order with alpha in its top byte, hence shifts and
        // not byte offsets.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = raster.rgba.data() + static_cast<size_t>(textureHeight - 1 - y) * textureWidth * 4;
        for (int x = 0; x < textureWidth; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Undoes the premultiplying, rounded to nearest: 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. Alpha 0 carries no colour and would divide by zero, so it gives 0.
            auto straight = [a](uint32_t c) {
                return a ? static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)) : 0;
            };
            out[x * 4 + 0] = straight((p >> 16) & 0xff);
            out[x * 4 + 1] = straight((p >> 8) & 0xff);
            out[x * 4 + 2] = straight(p & 0xff);
            out[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return raster;
}

std::shared_ptr<engine::Sprite> SpriteOf(const std::filesystem::path& file, VectorArtCache::Raster raster) {
    auto texture = std::make_shared<engine::Texture2D>(raster.width, raster.height);
    texture->name = file.stem().string();
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->LoadRawTextureData(std::move(raster.rgba));
    texture->Apply(false, true);
    return std::make_shared<engine::Sprite>(file.stem().string(), texture);
}

}  // namespace

std::shared_ptr<engine::Sprite> VectorArt::Rasterize(const std::filesystem::path& file, const engine::Palette& palette,
                                                     float scale) {
    return SpriteOf(file, Draw(file, Resolve(file, palette), std::max(scale, kMinScale)));
}

std::shared_ptr<engine::Sprite> VectorArt::Load(const std::filesystem::path& file,
                                                const std::shared_ptr<const engine::Palette>& palette, float scale,
                                                const VectorArtCache& cache, const std::string& paletteKey) {
    // Raised before the key is made, so the key and the drawing agree on the scale.
    scale = std::max(scale, kMinScale);
    const std::optional<std::string> found = VectorArtCache::KeyFor(file, paletteKey, scale);
    if (!found) throw ArtError(file, "cannot be read");
    const std::string& key = *found;
    if (const auto size = cache.FindSize(key)) {
        // Read from the entry when first drawn (a run that draws nothing reads nothing),
        // drawn again should the entry have gone or changed since.
        auto texture = std::make_shared<engine::Texture2D>(size->first, size->second);
        texture->name = file.stem().string();
        texture->wrapMode = engine::TextureWrapMode::Clamp;
        // The upload may run long after this call has returned, so it holds its own copies of the
        // cache, key and path and a share in the palette.
        texture->SetPendingUpload([cache, key, file, palette, scale, size = *size] {
            auto cached = cache.Find(key);
            // The texture was created with the size from the entry's head, so pixels of another
            // size cannot be used.
            if (cached && cached->width == size.first && cached->height == size.second) return std::move(cached->rgba);
            try {
                VectorArtCache::Raster raster = Draw(file, Resolve(file, *palette), scale);
                if (raster.width == size.first && raster.height == size.second) return std::move(raster.rgba);
            } catch (const std::runtime_error& error) {
                engine::Console::Error(error.what());
            }
            // Transparent pixels of the promised size: the picture is missing but the upload still
            // gets the amount of data it expects.
            return std::vector<uint8_t>(static_cast<size_t>(size.first) * size.second * 4, 0);
        });
        return std::make_shared<engine::Sprite>(file.stem().string(), texture);
    }
    VectorArtCache::Raster raster = Draw(file, Resolve(file, *palette), scale);
    // Stored before the pixels are moved out below. A failed write is ignored, as the raster is
    // already at hand.
    cache.Store(key, raster);
    return SpriteOf(file, std::move(raster));
}

int VectorArt::LoadFolder(const std::filesystem::path& folder, const engine::Palette& palette, float scale,
                          engine::SpriteAtlas& atlas, const VectorArtCache* cache) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // A folder that cannot be opened gives an end iterator, so the loop above is skipped and the
    // reason is raised here.
    if (error) throw ArtError(folder, "cannot be listed: " + error.message());
    // Directory order is unspecified; sorting makes the order of adding the same on every run.
    std::sort(files.begin(), files.end());
    if (!cache) {
        for (const auto& file : files) atlas.Add(Rasterize(file, palette, scale));
        return static_cast<int>(files.size());
    }
    // Deferred uploads can outlive the caller's palette, so they share this copy.
    const auto kept = std::make_shared<const engine::Palette>(palette);
    const std::string paletteKey = VectorArtCache::PaletteKey(palette);
    for (const auto& file : files) atlas.Add(Load(file, kept, scale, *cache, paletteKey));
    return static_cast<int>(files.size());
}

int VectorArt::LoadShared(float scale) {
    // With no default folder the cache has an empty path, finds nothing and stores nothing, and
    // the art is simply drawn.
    const VectorArtCache cache(VectorArtCache::DefaultFolder());
    return LoadFolder(engine::TextResources::Root() / "art", engine::Palette::Shared(), scale,
                      engine::SpriteAtlas::Shared(), &cache);
}

}  // namespace render
