// The browser build has no video codecs: FFmpeg is not part of it. Opening a video is
// refused with VideoError, so a video advert shows its picture instead and its player
// stays stopped (VideoPlayer logs why once); writing one is refused the same way.
#include "platform/video/VideoFile.h"
#include "platform/video/VideoWriter.h"

namespace video {

struct VideoFile::State {};

VideoFile::VideoFile(const std::filesystem::path& path) {
    throw VideoError("video " + path.filename().string() +
                     ": the browser build decodes no video; the advert shows its picture");
}
VideoFile::~VideoFile() = default;
int VideoFile::width() const { return 0; }
int VideoFile::height() const { return 0; }
double VideoFile::frameRate() const { return 0; }
bool VideoFile::ReadFrame(VideoFrame&) { return false; }
void VideoFile::Rewind() {}
const std::vector<float>& VideoFile::sound() const {
    static const std::vector<float> none;
    return none;
}
int VideoFile::soundChannels() const { return 0; }

void WriteMp4(const std::filesystem::path& path, const VideoWriterDef&) {
    throw VideoError("video " + path.filename().string() + ": the browser build writes no video");
}

}  // namespace video
