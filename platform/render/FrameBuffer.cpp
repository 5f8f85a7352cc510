/*
 * Stores a frame as one 32-bit value per pixel, top row first, with alpha in the highest byte
 * followed by red, green and blue, and converts it from and to byte arrays. RGBA input comes
 * bottom row first, as OpenGL delivers it, and is turned over on the way.
 */
#include "platform/render/FrameBuffer.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Texture2D.h"

namespace render {

namespace {
void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::runtime_error("frame size " + std::to_string(width) + " x " + std::to_string(height) +
                                 " has no pixels");
    }
}
}  // namespace

FrameBuffer::FrameBuffer(int width, int height) : width_(width), height_(height) {
    // Must precede the allocation: a negative size cast to size_t would become enormous.
    CheckSize(width, height);
    pixels_.assign(static_cast<size_t>(width) * height, 0xff000000u);
}

void FrameBuffer::Resize(int width, int height) {
    // Checked before anything is assigned, so a throw leaves the old frame intact.
    CheckSize(width, height);
    width_ = width;
    height_ = height;
    // Old values keep their index, not their position, so after a width change the picture is
    // scrambled until redrawn.
    pixels_.resize(static_cast<size_t>(width) * height);
}

engine::Color32 FrameBuffer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    return Unpack(row(y)[x]);
}

uint32_t FrameBuffer::Pack(engine::Color color) { return Pack(engine::Texture2D::ToColor32(color)); }

void FrameBuffer::SetFromBottomUpRgba(const uint8_t* rgba) {
    for (int y = 0; y < height_; ++y) {
        // With height 3, output row 0 reads input row 2.
        const uint8_t* in = rgba + static_cast<size_t>(height_ - 1 - y) * width_ * 4;
        uint32_t* out = row(y);
        for (int x = 0; x < width_; ++x, in += 4) {
            // The input's alpha is dropped and the pixel made opaque: bytes 0x10, 0x20, 0x30 give
            // 0xff102030.
            out[x] = 0xff000000u | (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        }
    }
}

std::vector<uint8_t> FrameBuffer::ToRgb() const {
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < height_; ++y) {
        const uint32_t* in = row(y);
        for (int x = 0; x < width_; ++x) {
            *out++ = static_cast<uint8_t>(in[x] >> 16);
            *out++ = static_cast<uint8_t>(in[x] >> 8);
            *out++ = static_cast<uint8_t>(in[x]);
        }
    }
    return rgb;
}

// Gives the same bytes as SetFromBottomUpRgba followed by ToRgb, without a frame in between; rgba
// must hold width * height * 4 bytes.
std::vector<uint8_t> FrameBuffer::BottomUpRgbaToRgb(const uint8_t* rgba, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    uint8_t* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rgba + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x, in += 4) {
            *out++ = in[0];
            *out++ = in[1];
            *out++ = in[2];
        }
    }
    return rgb;
}

}  // namespace render
