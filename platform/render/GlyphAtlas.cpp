/*
 * Packs text lines into one texture, left to right on shelves that run downwards. Find returns a
 * known line by its id, or reserves the next free spot, uploads the coverage there and remembers
 * the place. Space is never freed line by line; only Clear empties the shelves.
 */
#include "platform/render/GlyphAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace render {

namespace {
constexpr int kGap = 1;  // empty texels between lines, so bilinear samples stay inside one
}

GlyphAtlas::GlyphAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, kHeight, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

bool GlyphAtlas::CanHold(const TextRasterizer::Line& line) {
    // The gap counts too, so the widest line that fits is 2047 texels.
    return line.glyphs && line.glyphs->w + kGap <= kWidth && line.glyphs->h + kGap <= kHeight;
}

const GlyphAtlas::Place* GlyphAtlas::Find(const TextRasterizer::Line& line) {
    if (auto found = places_.find(line.id); found != places_.end()) return &found->second;
    if (!CanHold(line)) return nullptr;
    const int width = line.glyphs->w, height = line.glyphs->h;
    if (shelfX_ + width + kGap > kWidth) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kGap > kHeight) return nullptr;
    Place place{shelfX_, shelfY_, width, height};
    shelfX_ += width + kGap;
    shelfHeight_ = std::max(shelfHeight_, height + kGap);

    // Coverage is the alpha of the white ARGB glyph pixels.
    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the surface's pitch in bytes, which may exceed width * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(line.glyphs->pixels) +
                                                            y * line.glyphs->pitch);
        for (int x = 0; x < width; ++x)
            coverage[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Coverage rows are packed without padding, while GL's default alignment of 4 would misread
    // widths not divisible by 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, place.x, place.y, width, height, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    // Map elements do not move when others are added, so the pointer holds until Clear.
    return &places_.emplace(line.id, place).first->second;
}

void GlyphAtlas::Clear() {
    places_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++clears_;
}

}  // namespace render
