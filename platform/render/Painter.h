#pragma once
// Flat drawing on a frame in reference-screen units (1080 x 1920, origin at the lower
// left): filled rectangles, texture regions with a tint and a fill mask, and text. The
// user interface and full-screen overlays both draw through it, so they scale with the
// window the same way. Everything is blended over what is already in the frame and
// kept inside the clip rectangle.
#include <string>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Text.h"
#include "platform/render/CanvasFit.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureCache.h"

namespace render {

struct FillMask;
class FrameBuffer;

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
    Painter(FrameBuffer& frame, const CanvasFit& fit, TextRasterizer& text, TextureCache& textures);

    const CanvasFit& fit() const { return fit_; }
    FrameBuffer& frame() { return frame_; }
    TextureCache& textures() { return textures_; }

    // The whole reference screen, clipped to the frame.
    PixelBox screenBox() const { return screen_; }
    PixelBox ToPixels(const engine::Rect& reference) const;
    // Later drawing stays inside this box as well as inside the current clip.
    void ClipTo(const PixelBox& box) { clip_ = clip_.Intersect(box); }
    void ResetClip() { clip_ = screen_; }
    const PixelBox& clip() const { return clip_; }
    // Later drawing covers only pixels whose depth is below `depth` (the world's depth
    // buffer: larger is nearer), for widgets that stand in the world.
    void SetDepthTest(float depth) {
        depthTest_ = true;
        depth_ = depth;
    }
    void ClearDepthTest() { depthTest_ = false; }

    void FillRect(const engine::Rect& reference, engine::Color color);
    // A region of a texture (uv in 0..1, v up) stretched over the rectangle, sampled
    // bilinearly, multiplied by the tint; a mask leaves out the unfilled part.
    void DrawTexture(const TextureCache::Pixels& pixels, const engine::Rect& uv, const engine::Rect& reference,
                     engine::Color tint, const FillMask* mask = nullptr);
    // A region of a texture mapped onto a parallelogram (a turned or sheared picture):
    // uv (0, 0) lands on `origin`, and moving across the region follows `uAxis`, moving
    // up it `vAxis` (reference units). Sampled bilinearly, edges smoothed over a pixel.
    void DrawTextureQuad(const TextureCache::Pixels& pixels, const engine::Rect& uv, engine::Vector2 origin,
                         engine::Vector2 uAxis, engine::Vector2 vAxis, engine::Color tint);
    // Returns false when the font is unavailable (nothing drawn).
    bool DrawText(const std::string& text, const engine::Rect& reference, const TextStyle& style);

private:
    bool Hidden(int x, int y) const;
    void DrawGlyphs(const TextRasterizer::Block& block, float left, float right, float top, int column,
                    engine::Color color, int dx, int dy);

    FrameBuffer& frame_;
    CanvasFit fit_;
    TextRasterizer& text_;
    TextureCache& textures_;
    PixelBox screen_;
    PixelBox clip_;
    bool depthTest_ = false;
    float depth_ = 0;
};

}  // namespace render
