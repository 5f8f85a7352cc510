/*
 * Encodes 8-bit pixels as PNG through libpng, into memory or a file. Encode and WriteFile each
 * hand EncodeTo a ByteSink, which OnPngWrite calls with each run of encoded bytes. An error inside
 * libpng jumps back into EncodeTo, which returns it as text, and the public methods throw that
 * text as std::runtime_error.
 */
#include "platform/engine/PngEncoder.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Where the encoded bytes go; returns false (with errno set) when they could not go.
using ByteSink = std::function<bool(const uint8_t* bytes, size_t size)>;

// Lives in EncodeTo's frame and is given to libpng as both its error pointer and its write
// pointer, so the callbacks share it.
struct EncodeState {
    ByteSink* sink = nullptr;
    std::string error;  // libpng's message, or the sink's reason
};

// libpng requires that an error handler never returns, hence the jump. An error already stored is
// kept, so the sink's reason is not replaced by the "write failed" that OnPngWrite raises after
// it.
extern "C" void OnPngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    if (state->error.empty()) state->error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

// Having a handler of its own keeps libpng from printing warnings to stderr.
extern "C" void OnPngWarning(png_structp, png_const_charp) {}

extern "C" void OnPngWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    if (!(*state->sink)(data, size)) {
        // A short write may leave errno at 0, which would read as success, so EIO stands in.
        state->error = std::strerror(errno ? errno : EIO);
        png_error(png, "write failed");
    }
}

extern "C" void OnPngFlush(png_structp) {}

// Returns an empty string on success, else what went wrong.
int ColorType(int channels) {
    // Any other count, 2 included, gives -1, which EncodeTo reports before it starts libpng.
    switch (channels) {
        case 1:
            return PNG_COLOR_TYPE_GRAY;
        case 3:
            return PNG_COLOR_TYPE_RGB;
        case 4:
            return PNG_COLOR_TYPE_RGB_ALPHA;
        default:
            return -1;
    }
}

std::string EncodeTo(ByteSink sink, const uint8_t* pixels, int width, int height, int channels) {
    if (width <= 0 || height <= 0 || !pixels)
        return "an image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    if (ColorType(channels) < 0) return "an image of " + std::to_string(channels) + " bytes a pixel";
    EncodeState state;
    state.sink = &sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    if (!png) return "libpng could not start";
    png_infop info = png_create_info_struct(png);
    // Nothing with a destructor lives between setjmp and a longjmp back here.
    if (!info || setjmp(png_jmpbuf(png))) {
        // Reached when info could not be created or when OnPngError jumped back; either way the
        // libpng structures are released here.
        png_destroy_write_struct(&png, &info);
        return state.error.empty() ? "libpng could not start" : state.error;
    }
    png_set_write_fn(png, &state, OnPngWrite, OnPngFlush);
    png_set_compression_level(png, PngEncoder::kCompressionLevel);
    // Drawn frames are mostly flat colour and vertical gradients: "up" suits them.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, ColorType(channels),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    // Widened before multiplying, as row offsets can pass the range of int: 30000 by 30000 pixels
    // of 4 bytes is 3.6 billion bytes. Rows are packed without padding, so 640 pixels of 3 bytes
    // put row 2 at byte 3840.
    const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + stride * static_cast<size_t>(y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace

std::vector<uint8_t> PngEncoder::Encode(const uint8_t* pixels, int width, int height, int channels) {
    std::vector<uint8_t> out;
    const std::string error = EncodeTo(
        [&out](const uint8_t* bytes, size_t size) {
            out.insert(out.end(), bytes, bytes + size);
            return true;
        },
        pixels, width, height, channels);
    if (!error.empty()) throw std::runtime_error("cannot encode a PNG image: " + error);
    return out;
}

// Opening empties any file already at path. After a failure beyond that point the file is removed,
// so that a partial image does not pass for a whole one.
void PngEncoder::WriteFile(const std::filesystem::path& path, const uint8_t* pixels, int width, int height,
                           int channels) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write the PNG file " + path.string() + ": " + std::strerror(errno));
    std::string error = EncodeTo(
        [file](const uint8_t* bytes, size_t size) {
            // Cleared so that a failed write does not report an older error.
            errno = 0;
            return std::fwrite(bytes, 1, size, file) == size;
        },
        pixels, width, height, channels);
    // The last bytes reach the disk only here: a full disk often shows first at the flush.
    errno = 0;
    if (std::fflush(file) != 0 && error.empty()) error = std::strerror(errno ? errno : EIO);
    errno = 0;
    // Closes the file even after an earlier error, but keeps the first reason, which is the one
    // that explains the failure.
    if (std::fclose(file) != 0 && error.empty()) error = std::strerror(errno ? errno : EIO);
    if (!error.empty()) {
        // The error_code overload does not throw on a failed removal, so the write error is still
        // the one reported.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw std::runtime_error("cannot write the PNG file " + path.string() + ": " + error);
    }
}

}  // namespace engine
