/*
 * Hands frames from the drawing thread to a single writer thread through a bounded queue. One
 * mutex guards the queue, the flags, the counts and the errors, and one condition variable signals
 * every change to them, which is why each wait tests its own condition. Encoding and disk work
 * happen with the mutex released, so callers can queue frames meanwhile.
 */
#include "platform/render/PngFrameWriter.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/engine/PngEncoder.h"
#include "platform/render/FrameBuffer.h"

namespace render {

PngFrameWriter::PngFrameWriter(std::filesystem::path folder, int every) : folder_(std::move(folder)), every_(every) {
    // IsDue() takes a remainder by this number, so zero must not get through.
    if (every_ < 1)
        throw std::runtime_error(fmt::format("PNG frames: every {} frames is not a frame interval", every_));
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error || !std::filesystem::is_directory(folder_)) {
        throw std::runtime_error("PNG frames: cannot make the folder " + folder_.string() +
                                 (error ? ": " + error.message() : ""));
    }
    // Started after the checks, so a constructor that throws leaves no running thread behind.
    writer_ = std::thread([this] { WriteJobs(); });
}

PngFrameWriter::~PngFrameWriter() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

std::string PngFrameWriter::FileName(uint64_t frameNumber) { return fmt::format("frame_{:06d}.png", frameNumber); }

void PngFrameWriter::Write(const FrameBuffer& frame, uint64_t frameNumber) {
    // The pixels are converted before locking, so the writer is not held up by the copy.
    Job job{frame.ToRgb(), frame.width(), frame.height(), frameNumber};
    std::unique_lock lock(mutex_);
    // A job the writer has already taken no longer counts, so one more frame than kMaxWaiting can
    // be held in memory.
    changed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting; });
    waiting_.push_back(std::move(job));
    lock.unlock();
    changed_.notify_all();
}

void PngFrameWriter::WriteBottomUpRgba(std::vector<uint8_t> rgba, int width, int height, uint64_t frameNumber) {
    Job job{std::move(rgba), width, height, frameNumber, true};
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < kMaxWaiting; });
    waiting_.push_back(std::move(job));
    lock.unlock();
    changed_.notify_all();
}

void PngFrameWriter::Finish() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, as the last job may still be being written.
    changed_.wait(lock, [this] { return waiting_.empty() && !busy_; });
}

int PngFrameWriter::writtenCount() const {
    std::lock_guard lock(mutex_);
    return written_;
}

int PngFrameWriter::failedCount() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

std::vector<std::string> PngFrameWriter::TakeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void PngFrameWriter::WriteJobs() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
        if (waiting_.empty()) return;  // ending, and nothing left to write
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        // Set under the same lock as the removal, so Finish() can't see an empty queue and an idle
        // writer in between.
        busy_ = true;
        lock.unlock();
        changed_.notify_all();  // room in the queue
        std::string error;
        try {
            if (job.bottomUpRgba) job.rgb = FrameBuffer::BottomUpRgbaToRgb(job.rgb.data(), job.width, job.height);
            engine::PngEncoder::WriteFile(folder_ / FileName(job.frameNumber), job.rgb.data(), job.width, job.height);
        } catch (const std::exception& failure) {
            // The failure is kept as text, and the thread goes on with the next frame.
            error = failure.what();
        }
        lock.lock();
        busy_ = false;
        if (error.empty()) {
            ++written_;
        } else {
            ++failed_;
            errors_.push_back(std::move(error));
        }
        changed_.notify_all();
    }
}

void PngFrameWriter::WritePng(const FrameBuffer& frame, const std::filesystem::path& path) {
    const std::vector<uint8_t> rgb = frame.ToRgb();
    engine::PngEncoder::WriteFile(path, rgb.data(), frame.width(), frame.height());
}

}  // namespace render
