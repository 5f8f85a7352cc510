#include "storage/ChromaPack.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/Console.h"
#include "platform/engine/Material.h"
#include "platform/engine/Texture2D.h"
#include "tasks/AsyncTaskScheduler.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CHROMA_PACK_X86 1
#endif

namespace storage {

namespace {

// Row kernels: plain loops over separate planes that the compiler vectorises. With
// GCC on x86-64 each is also built for AVX2, and the loader picks the build the
// processor runs.
// Not under the sanitizers: the loader runs the build picker before their runtime is up.
#if defined(CHROMA_PACK_X86) && !defined(__clang__) && !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
#define CHROMA_PACK_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define CHROMA_PACK_KERNEL
#endif

// The high half of a 16 x 16-bit product: x * k / 65536, rounded down.
inline uint16_t MulHigh(uint16_t x, uint16_t k) { return static_cast<uint16_t>((uint32_t{x} * k) >> 16); }

void DeinterleavePlain(const uint8_t* src, uint8_t* r, uint8_t* g, uint8_t* b, int from, int to) {
    for (int x = from; x < to; ++x) {
        r[x] = src[3 * x];
        g[x] = src[3 * x + 1];
        b[x] = src[3 * x + 2];
    }
}

#ifdef CHROMA_PACK_X86
// 16 pixels at a time: each plane gathers its bytes from the three 16-byte loads.
__attribute__((target("ssse3"))) void DeinterleaveSsse3(const uint8_t* src, uint8_t* r, uint8_t* g, uint8_t* b,
                                                        int w) {
    const __m128i ra = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i rb = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
    const __m128i rc = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
    const __m128i ga = _mm_setr_epi8(1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i gb = _mm_setr_epi8(-1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1);
    const __m128i gc = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14);
    const __m128i ba = _mm_setr_epi8(2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i bb = _mm_setr_epi8(-1, -1, -1, -1, -1, 1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1);
    const __m128i bc = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0, 3, 6, 9, 12, 15);
    int x = 0;
    for (; x + 16 <= w; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * x + 32));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(r + x),
                         _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, ra), _mm_shuffle_epi8(m, rb)),
                                      _mm_shuffle_epi8(c, rc)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(g + x),
                         _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, ga), _mm_shuffle_epi8(m, gb)),
                                      _mm_shuffle_epi8(c, gc)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(b + x),
                         _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, ba), _mm_shuffle_epi8(m, bb)),
                                      _mm_shuffle_epi8(c, bc)));
    }
    DeinterleavePlain(src, r, g, b, x, w);
}
#endif

void Deinterleave(const uint8_t* src, uint8_t* r, uint8_t* g, uint8_t* b, int w) {
#ifdef CHROMA_PACK_X86
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        DeinterleaveSsse3(src, r, g, b, w);
        return;
    }
#endif
    DeinterleavePlain(src, r, g, b, 0, w);
}

// Luma of each pixel in 1/16 steps (0..4080), rounded to the nearest.
CHROMA_PACK_KERNEL
void PixelLuma(const uint8_t* __restrict r, const uint8_t* __restrict g, const uint8_t* __restrict b,
               uint16_t* __restrict out, int w, uint16_t kr, uint16_t kg, uint16_t kb, uint16_t bias) {
    for (int x = 0; x < w; ++x) {
        // The three rounded-down high halves are in 1/256 steps and lose less than 3;
        // `bias` makes up for it, so white comes out exact.
        const auto sum = static_cast<uint16_t>(MulHigh(static_cast<uint16_t>(r[x] << 8), kr) +
                                               MulHigh(static_cast<uint16_t>(g[x] << 8), kg) +
                                               MulHigh(static_cast<uint16_t>(b[x] << 8), kb) + bias);
        out[x] = static_cast<uint16_t>(static_cast<uint16_t>(sum + 8) >> 4);
    }
}

CHROMA_PACK_KERNEL
void ThreeRows(const uint16_t* __restrict above, const uint16_t* __restrict centre, const uint16_t* __restrict below,
               uint16_t* __restrict out, int w) {
    for (int x = 0; x < w; ++x) {
        const auto twice = static_cast<uint16_t>(centre[x] << 1);
        out[x] = static_cast<uint16_t>(static_cast<uint16_t>(above[x] + below[x]) + twice);
    }
}

// The horizontal pass of vertically summed luma (up to 4 x 4080), to whole steps.
CHROMA_PACK_KERNEL
void BlurredLuma(const uint16_t* __restrict v, uint8_t* __restrict out, int from, int to) {
    for (int x = from; x < to; ++x) {
        const auto sum = static_cast<uint16_t>(static_cast<uint16_t>(v[x - 1] + v[x + 1]) + static_cast<uint16_t>(v[x] << 1));
        out[x] = static_cast<uint8_t>(sum >> 8);
    }
}

// 1, 3, 3, 1 down four rows of one channel.
CHROMA_PACK_KERNEL
void FourRows(const uint8_t* __restrict a, const uint8_t* __restrict b, const uint8_t* __restrict c,
              const uint8_t* __restrict d, uint16_t* __restrict out, int w) {
    for (int x = 0; x < w; ++x) {
        const auto middle = static_cast<uint16_t>(uint16_t{b[x]} + uint16_t{c[x]});
        out[x] = static_cast<uint16_t>(static_cast<uint16_t>(uint16_t{a[x]} + uint16_t{d[x]}) +
                                       static_cast<uint16_t>(middle * 3));
    }
}

// 1, 3, 3, 1 across the columns of each block, so a block gets the sum of its four
// blurred pixels (up to 64 x 255).
CHROMA_PACK_KERNEL
void BlockColumns(const uint16_t* __restrict v, uint16_t* __restrict out, int from, int to) {
    for (int x = from; x < to; ++x) {
        const auto middle = static_cast<uint16_t>(v[2 * x] + v[2 * x + 1]);
        out[x] = static_cast<uint16_t>(static_cast<uint16_t>(v[2 * x - 1] + v[2 * x + 2]) +
                                       static_cast<uint16_t>(middle * 3));
    }
}

}  // namespace

ChromaPack::ChromaPack(int width, int height, std::vector<uint8_t> rgb)
    : tw(width), th(height & ~1), twEven(width & ~1), source(std::move(rgb)) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("ChromaPack needs an image of at least 1 x 1, not " + std::to_string(width) +
                                    " x " + std::to_string(height));
    }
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
    mWorker = std::thread([this] { Compress(); });
}

ChromaPack::~ChromaPack() {
    if (mWorker.joinable()) mWorker.join();
}

std::span<const uint8_t> ChromaPack::lumaPlane() const {
    if (!isCompressed()) throw std::logic_error("ChromaPack planes are read before the pack is compressed");
    return {pixels.get(), mLumaSize};
}

std::span<const uint8_t> ChromaPack::chromaPlane() const {
    if (!isCompressed()) throw std::logic_error("ChromaPack planes are read before the pack is compressed");
    return {pixels2.get(), mChromaSize};
}

CHROMA_PACK_KERNEL
void ChromaPack::Chroma(const uint16_t* __restrict r, const uint16_t* __restrict g, const uint16_t* __restrict b,
                        uint8_t* __restrict out, int from, int to) {
    for (int x = from; x < to; ++x) {
        const auto r4 = static_cast<uint16_t>(r[x] << 2), g4 = static_cast<uint16_t>(g[x] << 2),
                   b4 = static_cast<uint16_t>(b[x] << 2);
        // 16-bit arithmetic wraps through negative middles and ends in 0..65280.
        const auto cr = static_cast<uint16_t>(CHROMA_OFFSET + MulHigh(r4, CR_R) - MulHigh(g4, CR_G) - MulHigh(b4, CR_B));
        const auto cb = static_cast<uint16_t>(CHROMA_OFFSET + MulHigh(b4, CB_B) - MulHigh(r4, CB_R) - MulHigh(g4, CB_G));
        out[2 * x] = static_cast<uint8_t>(cr >> 8);
        out[2 * x + 1] = static_cast<uint8_t>(cb >> 8);
    }
}

void ChromaPack::EdgeBlock(int bx, int by) {
    // The framed image around the block: rows 2by - 1 .. 2by + 2, columns 2bx - 1 ..
    // 2bx + 2. Places outside the image only ever feed frame pixels, which are white.
    uint8_t patch[4][4][3];
    for (int py = 0; py < 4; ++py) {
        const int y = 2 * by - 1 + py;
        for (int px = 0; px < 4; ++px) {
            const int x = 2 * bx - 1 + px;
            const bool frame = x <= 0 || y <= 0 || x >= tw - 1 || y >= th - 1;
            const uint8_t* p = frame ? nullptr : source.data() + (static_cast<size_t>(y) * tw + x) * 3;
            for (int c = 0; c < 3; ++c) patch[py][px][c] = frame ? 255 : p[c];
        }
    }
    uint16_t sums[3] = {0, 0, 0};
    for (int py = 1; py <= 2; ++py) {
        for (int px = 1; px <= 2; ++px) {
            const int x = 2 * bx - 1 + px, y = 2 * by - 1 + py;
            const bool frame = x == 0 || y == 0 || x == tw - 1 || y == th - 1;
            for (int c = 0; c < 3; ++c) {
                int sum = WHITE_SUM;
                if (!frame) {
                    sum = 0;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            sum += (2 - dx * dx) * (2 - dy * dy) * patch[py + dy][px + dx][c];
                        }
                    }
                }
                sums[c] = static_cast<uint16_t>(sums[c] + sum);
            }
        }
    }
    Chroma(&sums[0], &sums[1], &sums[2], pixels2.get() + (static_cast<size_t>(by) * (twEven / 2) + bx) * 2, 0, 1);
}

// The blur is a 3 x 3 binomial filter over the image whose outermost frame of pixels
// is white, with that frame white in the result too. Luma and chroma are linear, so
// luma is taken per source pixel and then blurred, and each 2 x 2 block's chroma comes
// from its pixels' colour sums, which inside the frame are a 4 x 4 filter (1, 3, 3, 1
// both ways) of the framed image. Blocks touching the frame are summed pixel by pixel.
void ChromaPack::Compress() {
    const int w = tw;
    const int h = th;
    const auto width = static_cast<size_t>(w);
    if (twEven >= 2 && h >= 2) {
        std::vector<uint8_t> framed(4 * 3 * width);  // rows of the framed image, ring of 4: [slot][channel]
        std::vector<uint16_t> luma(3 * width);       // per-pixel luma of the framed rows, ring of 3
        std::vector<uint16_t> vertical(3 * width);   // luma or chroma rows summed down the columns
        std::vector<uint16_t> blockSums(3 * width / 2 + 1);
        auto framedRow = [&](int row, int c) {
            return framed.data() + (static_cast<size_t>(row % 4) * 3 + static_cast<size_t>(c)) * width;
        };
        auto lumaRow = [&](int row) { return luma.data() + static_cast<size_t>(row % 3) * width; };
        const int blocks = twEven / 2;
        // Blocks whose four pixels are all inside the frame: columns 1 .. w - 2.
        const int innerFrom = 1;
        const int innerTo = (w - 3) / 2;  // the last one: 2 * bx + 1 <= w - 2
        for (int row = 0; row < h; ++row) {
            if (row == 0 || row == h - 1) {
                for (int c = 0; c < 3; ++c) std::fill_n(framedRow(row, c), width, uint8_t{255});
            } else {
                Deinterleave(source.data() + static_cast<size_t>(row) * width * 3, framedRow(row, 0),
                             framedRow(row, 1), framedRow(row, 2), w);
                for (int c = 0; c < 3; ++c) framedRow(row, c)[0] = framedRow(row, c)[w - 1] = 255;
            }
            PixelLuma(framedRow(row, 0), framedRow(row, 1), framedRow(row, 2), lumaRow(row), w, Y_R, Y_G, Y_B,
                      LUMA_BIAS);

            // Luma of the row above, now that its lower neighbour is known.
            const int y = row - 1;
            if (y >= 1) {
                ThreeRows(lumaRow(y - 1), lumaRow(y), lumaRow(y + 1), vertical.data(), w);
                uint8_t* out = pixels.get() + static_cast<size_t>(y) * static_cast<size_t>(twEven);
                out[0] = 255;
                const int to = std::min(w - 1, twEven);
                BlurredLuma(vertical.data(), out, 1, to);
                if (to < twEven) out[to] = 255;  // the last column is the frame
            }

            // Chroma of inner block row by, rows 2by and 2by + 1, once row 2by + 2 is in.
            if (row % 2 == 0 && row >= 4 && row <= h - 2) {
                const int by = row / 2 - 1;
                uint16_t* sums[3] = {blockSums.data(), blockSums.data() + blocks, blockSums.data() + 2 * blocks};
                for (int c = 0; c < 3; ++c) {
                    FourRows(framedRow(row - 3, c), framedRow(row - 2, c), framedRow(row - 1, c), framedRow(row, c),
                             vertical.data(), w);
                    BlockColumns(vertical.data(), sums[c], innerFrom, innerTo + 1);
                }
                Chroma(sums[0], sums[1], sums[2],
                       pixels2.get() + static_cast<size_t>(by) * static_cast<size_t>(blocks) * 2, innerFrom,
                       innerTo + 1);
            }
        }
        std::fill_n(pixels.get(), twEven, uint8_t{255});
        std::fill_n(pixels.get() + static_cast<size_t>(h - 1) * static_cast<size_t>(twEven), twEven, uint8_t{255});
        for (int by = 0; by < h / 2; ++by) {
            const bool edgeRow = by == 0 || by == h / 2 - 1;
            for (int bx = 0; bx < blocks; bx = edgeRow || bx >= innerTo ? bx + 1 : innerTo + 1) {
                if (edgeRow || bx < innerFrom || bx > innerTo) EdgeBlock(bx, by);
            }
        }
    }
    source.clear();
    source.shrink_to_fit();
    compressed.store(true, std::memory_order_release);
}

// --- textures ------------------------------------------------------------------------

std::shared_ptr<ChromaPack> ChromaPack::FromTexture(const engine::Texture2D& texture, bool forceOpaque) {
    const engine::TextureFormat format = texture.format();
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
    auto fail = [&callback](const std::string& reason) {
        engine::Console::Error(reason);
        if (callback) callback(nullptr, nullptr);
    };
    if (!texture) return fail("ChromaPack: no texture to pack");
    if (!tasks::AsyncTaskScheduler::sInstance()) {
        return fail("ChromaPack: no task scheduler runs to finish packing \"" + texture->name + "\"");
    }
    std::shared_ptr<ChromaPack> pack;
    try {
        pack = FromTexture(*texture, forceOpaque);
    } catch (const std::invalid_argument& error) {
        return fail(error.what());
    }
    auto luma = std::make_shared<engine::Texture2D>(pack->twEven, pack->th, engine::TextureFormat::Alpha8, false, true);
    auto chroma = std::make_shared<engine::Texture2D>(pack->twEven / 2, pack->th / 2, engine::TextureFormat::RGBA4444,
                                                      false, true);
    luma->name = texture->name;
    chroma->name = texture->name;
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
