#pragma once
// Flat drawing on a frame in reference-screen units (1080 x 1920, origin at the lower
// left): filled rectangles and parallelograms, texture regions with a tint and a fill
// mask, colours through a texture's alpha, and text. The user interface, the widgets
// standing in the world and full-screen overlays all draw through it, so they scale
// with the window the same way. Everything is blended over what is already in the
// frame, in the order drawn, and kept inside the clip rectangle; the quads go to the
// frame's UiBatch.
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Text.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiBatch.h"

namespace render {

struct FillMask;
class GlyphAtlas;

// Pixels [x0, x1) x [y0, y1) of a frame, upper left origin.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    PixelBox Intersect(const PixelBox& other) const;
};

struct TextStyle {
    int fontSize = 14;  // reference pixels
    engine::Color color = engine::Color::Black();
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    bool wrap = true;  // at the rectangle's width
    // Drawn around the glyphs (width in reference pixels) and under them, offset down
    // and right, so that text reads on any background; a clear colour draws none.
    engine::Color outline = engine::Color::Clear();
    float outlineWidth = 0;
    engine::Color shadow = engine::Color::Clear();
    float shadowOffset = 0;
};

class Painter {
public:
    // What a painter draws with: the frame's batch, its textures and the text.
    struct Tools {
        UiBatch& batch;
        TextureCache& textures;
        TextRasterizer& text;
        GlyphAtlas& glyphs;
    };

    Painter(const Tools& tools, const CanvasFit& fit);

    const CanvasFit& fit() const { return fit_; }
    TextureCache& textures() { return tools_.textures; }

    // The whole reference screen, clipped to the frame.
    PixelBox screenBox() const { return screen_; }
    PixelBox ToPixels(const engine::Rect& reference) const;
    // Later drawing stays inside this box as well as inside the current clip.
    void ClipTo(const PixelBox& box) { clip_ = clip_.Intersect(box); }
    void ResetClip() { clip_ = screen_; }
    const PixelBox& clip() const { return clip_; }
    // Later drawing is hidden behind the world's surfaces nearer than `depth` (in
    // normalised device units, as WorldRenderer::Project gives), for widgets that
    // stand in the world.
    void SetDepthTest(float depth) { depth_ = depth; }
    void ClearDepthTest() { depth_ = kInFront; }

    // A mask leaves out the unfilled part.
    void FillRect(const engine::Rect& reference, engine::Color color, const FillMask* mask = nullptr);
    // A parallelogram: `origin` is its lower left corner, `uAxis` and `vAxis` its edges
    // (reference units).
    void FillQuad(engine::Vector2 origin, engine::Vector2 uAxis, engine::Vector2 vAxis, engine::Color color);
    // A region of a texture (uv in 0..1, v up) stretched over the rectangle, sampled
    // bilinearly, multiplied by the tint; a mask leaves out the unfilled part.
    void DrawTexture(const TextureCache::Texture& texture, const engine::Rect& uv, const engine::Rect& reference,
                     engine::Color tint, const FillMask* mask = nullptr);
    // A region of a texture mapped onto a parallelogram (a turned or sheared picture):
    // uv (0, 0) lands on `origin`, and moving across the region follows `uAxis`, moving
    // up it `vAxis` (reference units).
    void DrawTextureQuad(const TextureCache::Texture& texture, const engine::Rect& uv, engine::Vector2 origin,
                         engine::Vector2 uAxis, engine::Vector2 vAxis, engine::Color tint);
    // The colour over the rectangle wherever the texture (stretched over it) is opaque,
    // as much as its alpha says.
    void DrawMaskedFill(const TextureCache::Texture& mask, const engine::Rect& reference, engine::Color color);
    // Returns false when the font is unavailable (nothing drawn).
    bool DrawText(const std::string& text, const engine::Rect& reference, const TextStyle& style);

private:
    static constexpr float kInFront = -1;

    void Quad(engine::Vector2 origin, engine::Vector2 uAxis, engine::Vector2 vAxis, const engine::Rect& uv,
              engine::Color color, UiBatch::Mode mode, unsigned texture, const FillMask* mask);
    void DrawGlyphs(const TextRasterizer::Block& block, float left, float right, float top, int column,
                    engine::Color color, int dx, int dy);
    UiBatch::Clip BatchClip() const { return {clip_.x0, clip_.y0, clip_.x1, clip_.y1}; }

    Tools tools_;
    CanvasFit fit_;
    PixelBox screen_;
    PixelBox clip_;
    float depth_ = kInFront;
};

}  // namespace render
