#pragma once
// Where a frame is drawn off-screen: colour and depth with the asked number of samples
// a pixel (multisampling: a renderbuffer, as not every driver can draw multisampled
// into a texture), resolved by a blit into a plain colour texture that can be read
// back, sampled or shown. Needs the renderer's context current.
#include <cstdint>
#include <vector>

namespace render {

class RenderTarget {
public:
    // `samples` 0 or 1 draws without multisampling; more is capped at what the driver
    // offers. Throws std::runtime_error when the driver refuses the buffers.
    RenderTarget(int width, int height, int samples);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    void Resize(int width, int height);

    // The framebuffer to draw into.
    unsigned drawFramebuffer() const { return multisampled_ ? multisampleFramebuffer_ : resolvedFramebuffer_; }
    // Makes the resolved texture hold what was drawn.
    void Resolve();
    unsigned resolvedFramebuffer() const { return resolvedFramebuffer_; }
    unsigned resolvedTexture() const { return texture_; }
    // The resolved pixels, RGBA, bottom row first; waits for the drawing to finish.
    void Read(std::vector<uint8_t>& rgba) const;

private:
    void Make();
    void Free();

    int width_;
    int height_;
    int samples_;
    bool multisampled_ = false;
    unsigned multisampleFramebuffer_ = 0;
    unsigned multisampleColour_ = 0;
    unsigned multisampleDepth_ = 0;
    unsigned resolvedFramebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned resolvedDepth_ = 0;
};

}  // namespace render
