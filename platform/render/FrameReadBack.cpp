/*
 * Keeps a ring of pixel-pack buffers and a queue of the copies under way. Start fills the buffer
 * at next_ and queues its size and tag; Take maps the buffer of the front entry and copies its
 * bytes out. Ring and queue advance in the same order, so a buffer comes round again only after
 * its copy has left the queue.
 */
#include "platform/render/FrameReadBack.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "platform/render/RenderTarget.h"

namespace render {

FrameReadBack::FrameReadBack() { glGenBuffers(kBuffers, buffers_); }

FrameReadBack::~FrameReadBack() { glDeleteBuffers(kBuffers, buffers_); }

bool FrameReadBack::Start(const RenderTarget& target, uint64_t tag) {
    // With two buffers, a third Start before a Take stops here, since reading into buffers_[next_]
    // would overwrite a copy still queued.
    if (waiting_.size() >= static_cast<size_t>(kBuffers)) return false;
    const int buffer = next_;
    next_ = (next_ + 1) % kBuffers;
    const size_t size = static_cast<size_t>(target.width()) * target.height() * 4;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers_[buffer]);
    if (sizes_[buffer] != size) {
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_STREAM_READ);
        sizes_[buffer] = size;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolvedFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound, the null pointer means offset 0 in that buffer, so the pixels do
    // not go to client memory.
    glReadPixels(0, 0, target.width(), target.height(), GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    waiting_.push_back({buffer, target.width(), target.height(), tag});
    return true;
}

bool FrameReadBack::Take(Pixels& out) {
    if (waiting_.empty()) return false;
    const Pending pending = waiting_.front();
    waiting_.pop_front();
    const size_t size = static_cast<size_t>(pending.width) * pending.height * 4;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers_[pending.buffer]);
    const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(size), GL_MAP_READ_BIT);
    out.width = pending.width;
    out.height = pending.height;
    out.tag = pending.tag;
    out.rgba.resize(size);
    if (mapped) std::memcpy(out.rgba.data(), mapped, size);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return mapped != nullptr;
}

}  // namespace render
