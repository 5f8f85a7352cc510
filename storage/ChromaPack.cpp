/*
 * Takes a texture's pixels as RGB bytes, has the shared worker turn them into two planes and loads
 * those into two new textures. The static Compress starts this: it builds the pack, whose
 * constructor queues the job, then leaves a routine on the scheduler that waits for the compressed
 * flag, uploads and calls back. Failures found before the routine starts are reported through the
 * callback at once. Until the flag is set the pack's buffers belong to the worker.
 */
#include "storage/ChromaPack.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture2D.h"
#include "storage/ChromaPackRows.h"
#include "storage/ChromaPackWorker.h"
#include "tasks/AsyncTaskScheduler.h"

namespace storage {

// Clearing the lowest bit rounds down to even. A 5 x 3 image gives twEven 4 and th 2, so 8 luma
// bytes and 2 * 1 * 2 = 4 chroma bytes.
ChromaPack::ChromaPack(int width, int height, std::vector<uint8_t> rgb)
    : tw(width), th(height & ~1), twEven(width & ~1), source(std::move(rgb)) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("ChromaPack needs an image of at least 1 x 1, not " + std::to_string(width) +
                                    " x " + std::to_string(height));
    }
    // The count is that of the full image, odd last row and column included: 45 bytes for 5 x 3.
    // The casts make the product size_t, as an int could overflow.
    if (source.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        throw std::invalid_argument("ChromaPack of " + std::to_string(width) + " x " + std::to_string(height) +
                                    " needs " + std::to_string(static_cast<size_t>(width) * height * 3) +
                                    " RGB bytes, not " + std::to_string(source.size()));
    }
    // Every byte of both planes is written by the worker.
    mLumaSize = static_cast<size_t>(twEven) * static_cast<size_t>(th);
    mChromaSize = static_cast<size_t>(twEven / 2) * static_cast<size_t>(th / 2) * 2;
    pixels = std::make_unique_for_overwrite<uint8_t[]>(mLumaSize);
    pixels2 = std::make_unique_for_overwrite<uint8_t[]>(mChromaSize);
    // Comes last because the worker may start at once and needs the source and both planes in
    // place.
    mTicket = ChromaPackWorker::Shared().Run([this] { Compress(); });
}

// The job holds a bare pointer to this pack, so the buffers must not be freed while it can still
// run.
ChromaPack::~ChromaPack() { ChromaPackWorker::Shared().WaitFor(mTicket); }

std::span<const uint8_t> ChromaPack::lumaPlane() const {
    // The acquire load behind this check pairs with the release store in Compress, which makes the
    // worker's plane bytes visible to the reader.
    if (!isCompressed()) throw std::logic_error("ChromaPack planes are read before the pack is compressed");
    return {pixels.get(), mLumaSize};
}

std::span<const uint8_t> ChromaPack::chromaPlane() const {
    if (!isCompressed()) throw std::logic_error("ChromaPack planes are read before the pack is compressed");
    return {pixels2.get(), mChromaSize};
}

void ChromaPack::Compress() {
    ChromaPackRows::Pack(source.data(), tw, th, pixels.get(), pixels2.get(), ChromaPackRows::Best());
    // The source is no longer needed once the planes exist, so its memory is given up now and not
    // when the pack is destroyed.
    source.clear();
    source.shrink_to_fit();
    compressed.store(true, std::memory_order_release);  // the last touch of this pack
}

// --- textures ------------------------------------------------------------------------

std::shared_ptr<ChromaPack> ChromaPack::FromTexture(const engine::Texture2D& texture, bool forceOpaque) {
    const engine::TextureFormat format = texture.format();
    // The format decides, not the pixels: an RGBA32 texture whose pixels are all opaque still
    // needs forceOpaque.
    const bool hasAlpha =
        (format == engine::TextureFormat::RGBA32 || format == engine::TextureFormat::ARGB32) && !forceOpaque;
    if (hasAlpha) throw std::invalid_argument(kTransparentError);
    if (!texture.isReadable()) {
        throw std::invalid_argument("ChromaPack needs a readable texture; \"" + texture.name + "\" is not");
    }
    std::vector<uint8_t> rgb;
    if (format == engine::TextureFormat::RGB24) {
        rgb = texture.GetRawTextureData();
    } else {
        const std::vector<engine::Color32> colors = texture.GetPixels();
        rgb.resize(colors.size() * 3);
        for (size_t i = 0; i < colors.size(); ++i) {
            // Pixel 2, for example, fills bytes 6 to 8; its alpha is left behind.
            rgb[3 * i] = colors[i].r;
            rgb[3 * i + 1] = colors[i].g;
            rgb[3 * i + 2] = colors[i].b;
        }
    }
    return std::make_shared<ChromaPack>(texture.width(), texture.height(), std::move(rgb));
}

namespace {
// Loads one plane into its texture and uploads it without keeping CPU-side data.
void Upload(engine::Texture2D& texture, std::span<const uint8_t> plane) {
    texture.LoadRawTextureData(std::vector<uint8_t>(plane.begin(), plane.end()));
    texture.Apply(false, true);
    texture.wrapMode = engine::TextureWrapMode::Clamp;
}

// The parameters are taken by value because the routine goes on after its caller has returned;
// references would dangle.
engine::Routine FinishPack(std::shared_ptr<ChromaPack> pack, std::shared_ptr<engine::Texture2D> luma,
                           std::shared_ptr<engine::Texture2D> chroma, ChromaPack::Callback callback) {
    // The frame keeps the pack alive; the wait only looks at it. (GCC 12 releases a
    // shared pointer captured in an awaited temporary once too often.)
    const ChromaPack* packed = pack.get();
    co_await engine::WaitUntil([packed] { return packed->isCompressed(); });
    Upload(*luma, pack->lumaPlane());
    Upload(*chroma, pack->chromaPlane());
    pack.reset();  // the planes go with the pack
    if (callback) callback(std::move(luma), std::move(chroma));
}
}  // namespace

void ChromaPack::Compress(const std::shared_ptr<engine::Texture2D>& texture, bool forceOpaque, Callback callback) {
    // Holds the callback by reference, so it may be used only before the callback is moved into
    // the routine at the end.
    auto fail = [&callback](const std::string& reason) {
        engine::Console::Error(reason);
        if (callback) callback(nullptr, nullptr);
    };
    if (!texture) return fail("ChromaPack: no texture to pack");
    // Checked before any packing, since without a scheduler nothing would resume the routine and
    // the callback would never come.
    if (!tasks::AsyncTaskScheduler::sInstance()) {
        return fail("ChromaPack: no task scheduler runs to finish packing \"" + texture->name + "\"");
    }
    std::shared_ptr<ChromaPack> pack;
    try {
        pack = FromTexture(*texture, forceOpaque);
    } catch (const std::invalid_argument& error) {
        // Covers a texture with alpha, an unreadable one and the constructor's size checks; other
        // exceptions pass on to the caller.
        return fail(error.what());
    }
    // The sizes match the planes byte for byte: for 6 x 4, luma has 24 bytes and chroma 3 * 2
    // pixels of two bytes, 12 in all.
    auto luma = std::make_shared<engine::Texture2D>(pack->twEven, pack->th, engine::TextureFormat::Alpha8, false, true);
    auto chroma = std::make_shared<engine::Texture2D>(pack->twEven / 2, pack->th / 2, engine::TextureFormat::RGBA4444,
                                                      false, true);
    luma->name = texture->name;
    chroma->name = texture->name;
    // The routine gets the pack and the new textures but not the source texture, whose pixels and
    // name are already copied.
    tasks::AsyncTaskScheduler::StartCoroutineStatic(
        FinishPack(std::move(pack), std::move(luma), std::move(chroma), std::move(callback)));
}

void ChromaPack::SetGreyscale(engine::Material& material, bool on) {
    if (on) {
        material.EnableKeyword(kGreyscaleKeyword);
    } else {
        material.DisableKeyword(kGreyscaleKeyword);
    }
}

}  // namespace storage
