/*
 * Turns quads into vertices on the CPU and sends them to GL in batches. Begin sets the frame size
 * and empties the queue, Add appends four vertices per quad, and Flush draws and empties the
 * queue. Add calls Flush itself when the queue is full or when the next quad needs another texture
 * or shader than the queued ones. The caller must still call Flush after the last Add, since the
 * next Begin discards what is left. Two shaders built from one fragment source share the vertex
 * layout and a fixed index buffer.
 */
#include "platform/render/UiBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/render/FillMask.h"
#include "platform/render/GlProgram.h"

namespace render {

namespace {

// Frame pixels with y down become device coordinates with y up: in an 800 x 600 frame, (400, 150)
// gives (0, 0.5). Clip, fill and mode are flat, which works because Add writes the same values to
// all four vertices of a quad.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec2 local;
layout(location = 3) in vec4 colour;
layout(location = 4) in vec4 clip;
layout(location = 5) in vec4 fill;
layout(location = 6) in uint mode;
uniform vec2 frameSize;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColour;
flat out vec4 vClip;
flat out vec4 vFill;
flat out int vMode;
void main() {
    gl_Position = vec4(position.x / frameSize.x * 2.0 - 1.0, 1.0 - position.y / frameSize.y * 2.0, position.z, 1.0);
    vUv = uv;
    vLocal = local;
    vColour = colour;
    vClip = clip;
    vFill = fill;
    vMode = int(mode);
}
)";

// The fill mask follows FillMask::Contains: a bar along an axis or a sweep about a
// corner, an edge's middle or the centre.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D images;
uniform sampler2D glyphs;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColour;
flat in vec4 vClip;
flat in vec4 vFill;
flat in int vMode;
out vec4 fragColour;

#ifdef FILL_MASK
float Sweep(vec2 d, float start, bool clockwise) {
    float angle = degrees(atan(d.y, d.x));
    float sweep = clockwise ? start - angle : angle - start;
    return mod(mod(sweep, 360.0) + 360.0, 360.0);
}

bool Filled(vec4 fill, vec2 p) {
    if (fill.x < 0.0 || fill.w >= 1.0) return true;
    if (fill.w <= 0.0) return false;
    int method = int(fill.x + 0.5);
    int origin = int(fill.y + 0.5);
    bool clockwise = fill.z > 0.5;
    float amount = fill.w;
    if (method == 0) return origin == 1 ? p.x >= 1.0 - amount : p.x <= amount;
    if (method == 1) return origin == 1 ? p.y >= 1.0 - amount : p.y <= amount;
    if (method == 2) {
        vec2 corners[4] = vec2[4](vec2(0.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(1.0, 0.0));
        float starts[4] = float[4](90.0, 0.0, 270.0, 180.0);
        int corner = origin - (origin / 4) * 4;
        float start = clockwise ? starts[corner] : starts[corner] - 90.0;
        return Sweep(p - corners[corner], start, clockwise) <= amount * 90.0;
    }
    if (method == 3) {
        vec2 centres[4] = vec2[4](vec2(0.5, 0.0), vec2(0.0, 0.5), vec2(0.5, 1.0), vec2(1.0, 0.5));
        float starts[4] = float[4](180.0, 90.0, 0.0, 270.0);
        int edge = origin - (origin / 4) * 4;
        float start = clockwise ? starts[edge] : starts[edge] - 180.0;
        return Sweep(p - centres[edge], start, clockwise) <= amount * 180.0;
    }
    float starts[4] = float[4](270.0, 0.0, 90.0, 180.0);
    return Sweep(p - vec2(0.5), starts[origin - (origin / 4) * 4], clockwise) <= amount * 360.0;
}
#endif

void main() {
    vec2 at = gl_FragCoord.xy;
    if (at.x < vClip.x || at.y < vClip.y || at.x >= vClip.z || at.y >= vClip.w) discard;
#ifdef FILL_MASK
    if (!Filled(vFill, vLocal)) discard;
#endif
    // Both textures are read and the mode picks, which costs a software driver less
    // than a branch per mode.
    vec4 image = texture(images, vUv);
    float coverage = texture(glyphs, vUv).r;
    int mode = vMode;
    vec4 factor = mode == 1 ? image : vec4(1.0, 1.0, 1.0, mode == 2 ? image.a : mode == 3 ? coverage : 1.0);
    vec4 colour = vColour * factor;
    if (colour.a <= 0.0) discard;
    fragColour = colour;
}
)";

// Adding a half rounds to the nearest step instead of cutting off: 0.5 becomes 128. Values outside
// 0..1 are clamped first, as the cast to a byte couldn't hold them.
uint8_t Channel(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

UiBatch::UiBatch() {
    // GLSL wants the version line first, so the fragment source leaves it out and the FILL_MASK
    // define can be slipped in between.
    const std::string version = "#version 300 es\n";
    plain_ = std::make_unique<GlProgram>("interface", kVertexShader, (version + kFragmentShader).c_str());
    filled_ = std::make_unique<GlProgram>("interface with fill masks", kVertexShader,
                                          (version + "#define FILL_MASK 1\n" + kFragmentShader).c_str());
    // Sampler uniforms stay with their program, so the units are set once. They must agree with
    // Flush, which binds the picture to unit 0 and the glyphs to unit 1.
    for (const GlProgram* program : {plain_.get(), filled_.get()}) {
        program->Use();
        glUniform1i(program->Uniform("images"), 0);
        glUniform1i(program->Uniform("glyphs"), 1);
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // has to be bound before the attributes are described. The locations and component counts must
    // follow the vertex shader's inputs.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, localU)));
    glEnableVertexAttribArray(3);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, rgba)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, clip)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, fill)));
    glEnableVertexAttribArray(6);
    glVertexAttribIPointer(6, 1, GL_UNSIGNED_BYTE, stride, at(offsetof(Vertex, mode)));
    // The index pattern is the same for each batch, so it is built once: quad 0 is 0 1 2, 0 2 3
    // and quad 1 is 4 5 6, 4 6 7. With 16000 quads the highest index is 63999, which fits 16 bits.
    std::vector<uint16_t> indices(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        const auto base = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                  base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The vertex array is still bound and remembers this index buffer, so Flush only has to bind
    // the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Unbound so that an index buffer bound later elsewhere doesn't replace the one recorded here.
    glBindVertexArray(0);
}

UiBatch::~UiBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// The size is at least 1 because the vertex shader divides by it. The draw and quad counts run on
// across frames until ResetCounts.
void UiBatch::Begin(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    vertices_.clear();
    image_ = glyphs_ = 0;
    fillMasks_ = false;
}

void UiBatch::Add(const Corner (&corners)[4], engine::Color color, Mode mode, unsigned texture, const Clip& clip,
                  const FillMask* fill, float depth) {
    // An empty clip returns before the batch state is touched, so an invisible quad neither splits
    // a batch nor counts in quads_.
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    if (vertices_.size() / 4 >= kMaxQuads) Flush();
    // A fill amount of 1 or more hides nothing, so such a quad takes the plain shader and can join
    // unmasked ones.
    const bool masked = fill && fill->amount < 1;
    if (masked != fillMasks_) {
        // Flush picks its shader by fillMasks_, so the queued quads must be drawn before the flag
        // changes.
        Flush();
        fillMasks_ = masked;
    }
    // Pictures and glyphs have separate units, so picture 5, glyphs 9, picture 5 stay in one call,
    // and picture 6 after them starts another. A unit still at 0 can be filled without a flush,
    // because no queued quad shows what it holds. Colour mode ignores the texture.
    if (mode == Mode::Coverage && texture != glyphs_) {
        if (glyphs_) Flush();
        glyphs_ = texture;
    } else if ((mode == Mode::Texture || mode == Mode::AlphaMask) && texture != image_) {
        if (image_) Flush();
        image_ = texture;
    }
    const auto h = static_cast<float>(height_);
    Vertex vertex{};
    vertex.z = depth;
    vertex.rgba[0] = Channel(color.r), vertex.rgba[1] = Channel(color.g);
    vertex.rgba[2] = Channel(color.b), vertex.rgba[3] = Channel(color.a);
    // The shader compares with gl_FragCoord, whose y runs up, so the rows are flipped and y0 and
    // y1 trade places: in a frame 600 high, rows 100 to 200 become 400 to 500.
    vertex.clip[0] = static_cast<float>(clip.x0);
    vertex.clip[1] = h - static_cast<float>(clip.y1);
    vertex.clip[2] = static_cast<float>(clip.x1);
    vertex.clip[3] = h - static_cast<float>(clip.y0);
    // The order is that of Filled in the fragment shader. For method 0, origin 1 and amount 0.25,
    // it keeps the fragments whose local x is at least 0.75.
    if (masked) {
        vertex.fill[0] = static_cast<float>(static_cast<int>(fill->method));
        vertex.fill[1] = static_cast<float>(fill->origin);
        vertex.fill[2] = fill->clockwise ? 1.0f : 0.0f;
        vertex.fill[3] = fill->amount;
    } else {
        vertex.fill[0] = -1;
    }
    // The fragment shader tests for the numbers 1, 2 and 3, so the order of Mode's values matters.
    vertex.mode = static_cast<uint8_t>(mode);
    for (const Corner& corner : corners) {
        vertex.x = corner.at.x, vertex.y = corner.at.y;
        vertex.u = corner.uv.x, vertex.v = corner.uv.y;
        vertex.localU = corner.local.x, vertex.localV = corner.local.y;
        vertices_.push_back(vertex);
    }
    ++quads_;
}

// The textures and the mask flag outlive a flush, so further quads of the same kind go on without
// a change of state. An empty queue makes no draw call.
void UiBatch::Flush() {
    if (!vertices_.empty()) {
        const GlProgram& program = fillMasks_ ? *filled_ : *plain_;
        program.Use();
        // Each program has its own copy of this uniform, and Begin may have changed the size since
        // the program last ran.
        glUniform2f(program.Uniform("frameSize"), static_cast<float>(width_), static_cast<float>(height_));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, image_);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        // Colour blends by source alpha, while the frame's own alpha is left as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Quads are tested against the depth already in the frame but write none, so among
        // themselves the queue order decides what lies on top. These settings stay in force after
        // the call; with the depth mask off, even a depth clear has no effect until it is turned
        // on again.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        // Each four vertices use six indices, so 8 vertices draw 12. The null pointer means the
        // start of the index buffer the vertex array remembers.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        glBindVertexArray(0);
        ++drawCalls_;
    }
    vertices_.clear();
}

}  // namespace render
