/*
 * Builds the GL objects of one off-screen frame and moves its pixels from the drawn buffers to the
 * readable texture. The constructor settles the sample count once; Make and Free create and delete
 * everything for the current size, so Resize is one after the other. With multisampling, Resolve
 * has to run after drawing and before Read, which looks only at the resolved framebuffer.
 */
#include "platform/render/RenderTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace render {

RenderTarget::RenderTarget(int width, int height, int samples) : width_(width), height_(height) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::clamp(samples, 0, std::max(0, most));
    // One sample is the same as none, so both take the plain path; asking for 8 where the driver
    // offers 4 gives 4.
    if (samples_ == 1) samples_ = 0;
    multisampled_ = samples_ > 1;
    Make();
}

RenderTarget::~RenderTarget() { Free(); }

void RenderTarget::Resize(int width, int height) {
    // Renderer asks for this before each frame, so an unchanged size must cost nothing. After a
    // real change, framebuffer and texture names fetched earlier are stale.
    if (width == width_ && height == height_) return;
    Free();
    width_ = width;
    height_ = height;
    Make();
}

void RenderTarget::Make() {
    auto check = [this](const char* what) {
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return;
        throw std::runtime_error(std::string("the driver refuses the ") + what + " of a " + std::to_string(width_) +
                                 " x " + std::to_string(height_) + " frame");
    };
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // This storage cannot be resized, which is why a new size needs a new texture.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &resolvedFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Without multisampling the scene is drawn straight into this framebuffer, so it needs depth;
    // otherwise it only receives the colour blit.
    if (!multisampled_) {
        glGenRenderbuffers(1, &resolvedDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolvedDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);
    }
    check("colour texture");
    if (multisampled_) {
        glGenRenderbuffers(1, &multisampleColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampleColour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glGenRenderbuffers(1, &multisampleDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampleDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_, height_);
        glGenFramebuffers(1, &multisampleFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, multisampleFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampleColour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, multisampleDepth_);
        check("multisampled buffers");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Free() {
    // GL ignores the name 0, so buffers that were not made need no test here.
    glDeleteFramebuffers(1, &multisampleFramebuffer_);
    glDeleteRenderbuffers(1, &multisampleColour_);
    glDeleteRenderbuffers(1, &multisampleDepth_);
    glDeleteFramebuffers(1, &resolvedFramebuffer_);
    glDeleteRenderbuffers(1, &resolvedDepth_);
    glDeleteTextures(1, &texture_);
    multisampleFramebuffer_ = multisampleColour_ = multisampleDepth_ = resolvedFramebuffer_ = resolvedDepth_ =
        texture_ = 0;
}

void RenderTarget::Resolve() {
    if (!multisampled_) return;
    // The scissor test also clips blits, so a rectangle left on by drawing would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampleFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Read(std::vector<uint8_t>& rgba) const {
    // Widened before multiplying so that a large frame does not overflow int.
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
    // Rows are packed without gaps; an alignment of 8 would pad a 3-pixel row from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace render
