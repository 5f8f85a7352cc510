#pragma once
// One GPU texture holding the glyph coverage of the text lines drawn lately (one byte a
// texel, rows top first), so that all text of a frame draws from one texture. Lines are
// packed on shelves as they are first drawn; when one no longer fits, the owner draws
// what it has queued and starts the atlas afresh. Needs the renderer's context current.
#include <cstdint>
#include <unordered_map>

#include "platform/render/TextRasterizer.h"

namespace render {

class GlyphAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 2048;

    struct Place {
        int x = 0, y = 0, width = 0, height = 0;  // texels, y down from the top row
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    unsigned texture() const { return texture_; }
    // The line's place, its glyphs sent to the texture at first use. Null when the atlas
    // is full (draw what uses it, Clear, ask again) or the line could never fit.
    const Place* Find(const TextRasterizer::Line& line);
    static bool CanHold(const TextRasterizer::Line& line);
    void Clear();
    int clears() const { return clears_; }

private:
    unsigned texture_ = 0;
    std::unordered_map<uint64_t, Place> places_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int clears_ = 0;
};

}  // namespace render
