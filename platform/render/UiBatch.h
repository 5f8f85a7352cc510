#pragma once
// Flat quads for the interface, the overlays and the widgets standing in the world,
// queued in drawing order and drawn in as few calls as the textures allow: one vertex
// buffer, one picture and the glyph atlas bound at once, each quad's clip rectangle,
// fill mask and depth carried by its vertices, so a change of clip needs no new call.
// A new picture, or a change between quads with and without a fill mask (those go
// through a costlier shader), starts the next call. Needs the renderer's context current.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace render {

class GlProgram;
struct FillMask;

class UiBatch {
public:
    static constexpr size_t kMaxQuads = 16000;  // 16-bit indices

    enum class Mode : uint8_t {
        Colour,     // the colour alone
        Texture,    // texels times the colour
        AlphaMask,  // the colour through the texels' alpha
        Coverage,   // the colour through one-channel coverage (glyphs)
    };

    // Where a quad may cover: frame pixels [x0, x1) x [y0, y1), upper-left origin.
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Corner {
        engine::Vector2 at;     // frame pixels, upper-left origin
        engine::Vector2 uv;     // texture coordinates
        engine::Vector2 local;  // 0..1 across the picture, v up (for a fill mask)
    };

    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    // Starts a frame of this size; the GL viewport must cover it.
    void Begin(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Corners in the order lower left, lower right, upper right, upper left. `depth` is
    // the quad's depth in normalised device units (-1 nearest: in front of everything).
    void Add(const Corner (&corners)[4], engine::Color color, Mode mode, unsigned texture, const Clip& clip,
             const FillMask* fill, float depth);
    // Draws what is queued.
    void Flush();

    int drawCalls() const { return drawCalls_; }
    int quads() const { return quads_; }
    void ResetCounts() { drawCalls_ = quads_ = 0; }

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        float localU, localV;
        uint8_t rgba[4];
        float clip[4];  // GL window coordinates: x0, y0, x1, y1 (y up)
        float fill[4];  // method (-1: none), origin, clockwise, amount
        uint8_t mode, pad[3];
    };
    std::unique_ptr<GlProgram> plain_;
    std::unique_ptr<GlProgram> filled_;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    unsigned image_ = 0;  // the picture and the glyphs the queued quads read
    unsigned glyphs_ = 0;
    bool fillMasks_ = false;  // the queued quads need the fill-mask shader
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
    int quads_ = 0;
};

}  // namespace render
