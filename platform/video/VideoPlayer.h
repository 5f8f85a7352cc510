#pragma once
// Plays a video file into a texture, frame by frame at the video's own rate in game
// time, looping if asked, with its sound through an audio source of the same object
// (when it has one). It decodes only while its object is active: a hidden player costs
// nothing. A file that cannot be played is logged once and leaves the player stopped
// with `failed()` set.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/video/VideoFile.h"

namespace engine {
class Texture2D;
}

namespace video {

class VideoPlayer : public engine::Component {
public:
    std::string url;  // a file path
    bool isLooping = true;
    bool playOnAwake = false;

    void Start() override;
    void Update() override;

    // Opens `url` (again, if it changed) and plays from the start.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool failed() const { return failed_; }
    // The picture, made at the first frame; null before and after a failed open.
    const std::shared_ptr<engine::Texture2D>& texture() const { return texture_; }
    int framesShown() const { return framesShown_; }
    int loopsPlayed() const { return loops_; }

private:
    bool Open();
    void Show(const VideoFrame& frame);

    std::unique_ptr<VideoFile> file_;
    std::string openedUrl_;
    std::shared_ptr<engine::Texture2D> texture_;
    VideoFrame next_;
    bool hasNext_ = false;
    bool playing_ = false;
    bool failed_ = false;
    double time_ = 0;        // seconds into the current loop
    double loopLength_ = 0;  // the time of the last frame plus one frame
    int framesShown_ = 0;
    int loops_ = 0;
};

}  // namespace video
