/*
 * Plays a video onto a texture, with its sound through the object's AudioSource. Play opens or
 * rewinds the file, shows the first picture and decodes the second into `next_`; Update then
 * advances the clock and shows `next_` once it is due, reading one ahead each time.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Time.h"

namespace video {

void VideoPlayer::Start() {
    if (playOnAwake) Play();
}

bool VideoPlayer::Open() {
    // Replaying the same file keeps its decoder, texture and clip.
    if (file_ && openedUrl_ == url) {
        file_->Rewind();
        return true;
    }
    file_.reset();
    texture_.reset();
    openedUrl_ = url;
    try {
        file_ = std::make_unique<VideoFile>(url);
    } catch (const VideoError& error) {
        failed_ = true;
        engine::Console::Warning(std::string("VideoPlayer: ") + error.what());
        return false;
    }
    failed_ = false;
    texture_ = std::make_shared<engine::Texture2D>(file_->width(), file_->height(), engine::TextureFormat::RGBA32);
    texture_->name = url;
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>(); audio && !file_->sound().empty()) {
        audio->clip =
            engine::AudioClip::Create(url, file_->sound(), file_->soundChannels(), VideoFile::kSoundFrequency);
        audio->loop = isLooping;
    }
    return true;
}

void VideoPlayer::Play() {
    if (!Open()) return;
    playing_ = true;
    time_ = 0;
    loopLength_ = 0;
    hasNext_ = file_->ReadFrame(next_);
    if (!hasNext_) {
        playing_ = false;
        return;
    }
    Show(next_);
    hasNext_ = file_->ReadFrame(next_);
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>(); audio && audio->clip) audio->Play();
}

void VideoPlayer::Stop() {
    playing_ = false;
    if (auto* audio = gameObject().GetComponent<engine::AudioSource>()) audio->Stop();
}

void VideoPlayer::Show(const VideoFrame& frame) {
    // Frames come top row first; a texture keeps its bottom row first.
    std::vector<uint8_t> rows(frame.rgba.size());
    const size_t stride = static_cast<size_t>(frame.width) * 4;
    for (int y = 0; y < frame.height; ++y) {
        // Source row 0 lands in the last row, height - 1.
        std::copy_n(&frame.rgba[y * stride], stride, &rows[(frame.height - 1 - y) * stride]);
    }
    texture_->LoadRawTextureData(rows);
    texture_->Apply(false);
    // The last picture needs its time on screen too: shown at 1.96 s at 25 a second, it makes the
    // length 2.00 s.
    loopLength_ = std::max(loopLength_, frame.seconds + 1.0 / file_->frameRate());
    ++framesShown_;
}

void VideoPlayer::Update() {
    if (!playing_ || !file_) return;
    time_ += engine::Time::deltaTime();
    while (playing_) {
        if (!hasNext_) {
            if (!isLooping) {
                if (time_ >= loopLength_) Stop();
                return;
            }
            if (time_ < loopLength_) return;
            // Keeps the overshoot so loops do not drift: 2.03 s in a 2.00 s video goes on at 0.03
            // s.
            time_ -= loopLength_;
            file_->Rewind();
            ++loops_;
            hasNext_ = file_->ReadFrame(next_);
            if (!hasNext_) {
                Stop();
                return;
            }
        }
        // After a slow update several pictures may be due; the loop runs through them until the
        // next lies ahead.
        if (next_.seconds > time_) return;
        Show(next_);
        hasNext_ = file_->ReadFrame(next_);
    }
}

}  // namespace video
