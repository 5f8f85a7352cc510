#include "platform/render/PngFrameWriter.h"

#include <fmt/format.h>

#include <stdexcept>
#include <system_error>

#include "platform/render/FrameBuffer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace render {

PngFrameWriter::PngFrameWriter(std::filesystem::path folder, int every) : folder_(std::move(folder)), every_(every) {
    if (every_ < 1) throw std::runtime_error(fmt::format("PNG frames: every {} frames is not a frame interval", every_));
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error || !std::filesystem::is_directory(folder_)) {
        throw std::runtime_error("PNG frames: cannot make the folder " + folder_.string() +
                                 (error ? ": " + error.message() : ""));
    }
}

std::string PngFrameWriter::FileName(uint64_t frameNumber) { return fmt::format("frame_{:06d}.png", frameNumber); }

void PngFrameWriter::Write(const FrameBuffer& frame, uint64_t frameNumber) {
    WritePng(frame, folder_ / FileName(frameNumber));
    ++written_;
}

void PngFrameWriter::WritePng(const FrameBuffer& frame, const std::filesystem::path& path) {
    const std::vector<uint8_t> rgb = frame.ToRgb();
    if (!stbi_write_png(path.c_str(), frame.width(), frame.height(), 3, rgb.data(), frame.width() * 3)) {
        throw std::runtime_error("cannot write the PNG file " + path.string());
    }
}

}  // namespace render
