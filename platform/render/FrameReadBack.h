#pragma once
// Reads drawn frames back without waiting for them: Start copies the resolved frame
// into a pixel-buffer object and returns while the GPU finishes; Take, called a frame
// later, maps the oldest copy. The caller draws the next frame in between, so drawing
// and the copy overlap. Needs the renderer's context current.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace render {

class RenderTarget;

class FrameReadBack {
public:
    static constexpr int kBuffers = 2;

    struct Pixels {
        std::vector<uint8_t> rgba;  // bottom row first
        int width = 0;
        int height = 0;
        uint64_t tag = 0;
    };

    FrameReadBack();
    ~FrameReadBack();
    FrameReadBack(const FrameReadBack&) = delete;
    FrameReadBack& operator=(const FrameReadBack&) = delete;

    // False when every buffer holds a copy not yet taken.
    bool Start(const RenderTarget& target, uint64_t tag);
    // The oldest copy; false when none is waiting.
    bool Take(Pixels& out);
    size_t waiting() const { return waiting_.size(); }

private:
    struct Pending {
        int buffer;
        int width, height;
        uint64_t tag;
    };
    unsigned buffers_[kBuffers] = {};
    size_t sizes_[kBuffers] = {};
    std::deque<Pending> waiting_;
    int next_ = 0;
};

}  // namespace render
