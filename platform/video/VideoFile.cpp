/*
 * Decodes a video's pictures one by one into RGBA and its whole sound up front. The constructor
 * opens the file, sets up the picture decoder, fixes the output size, has DecodeSound read the
 * sound through a second opening of the file, proves that one picture decodes and rewinds. From
 * then on ReadFrame pulls pictures through State::Decode until `ended` is set, and Rewind clears
 * that for another pass. Nothing here locks, so calls that read or rewind the same object must not
 * overlap.
 */
#include "platform/video/VideoFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <string>

namespace video {

namespace {

// Stands when FFmpeg can guess no rate; a picture then lasts 1 / 25 = 0.04 s.
constexpr double kDefaultFrameRate = 25;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg's closing functions take the pointer's address in order to null it; here that is the
// deleter's own copy. Closing the format also frees its streams, so an AVStream reference must not
// outlive it.
struct FormatCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecCloser {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScaleFree {
    void operator()(SwsContext* scale) const { sws_freeContext(scale); }
};
struct ResampleFree {
    void operator()(SwrContext* resample) const { swr_free(&resample); }
};

using Format = std::unique_ptr<AVFormatContext, FormatCloser>;
using Codec = std::unique_ptr<AVCodecContext, CodecCloser>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;

Format OpenFormat(const std::filesystem::path& path) {
    // Our own errors say what went wrong; the libraries' console lines would only repeat it.
    av_log_set_level(AV_LOG_QUIET);
    // Null asks avformat_open_input to allocate the context. On failure it frees that itself, so
    // the throw below leaks nothing.
    AVFormatContext* raw = nullptr;
    const int opened = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (opened < 0) throw VideoError(path.string() + ": cannot open the video: " + AvError(opened));
    Format format(raw);
    // Reads ahead in the packets for what the header leaves out, such as picture size and frame
    // rate, which the constructor relies on.
    const int found = avformat_find_stream_info(format.get(), nullptr);
    if (found < 0) throw VideoError(path.string() + ": not a readable video: " + AvError(found));
    return format;
}

Codec OpenDecoder(const std::filesystem::path& path, AVStream& stream) {
    const AVCodec* decoder = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!decoder)
        throw VideoError(path.string() + ": no decoder for its " + avcodec_get_name(stream.codecpar->codec_id));
    Codec codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) {
        throw VideoError(path.string() + ": cannot set up the decoder");
    }
    codec->thread_count = 1;  // decoding stays on the calling thread
    codec->pkt_timebase = stream.time_base;
    const int opened = avcodec_open2(codec.get(), decoder, nullptr);
    if (opened < 0) throw VideoError(path.string() + ": cannot open the decoder: " + AvError(opened));
    return codec;
}

}  // namespace

struct VideoFile::State {
    std::filesystem::path path;
    Format format;
    Codec codec;
    int stream = -1;
    Packet packet{av_packet_alloc()};
    Frame decoded{av_frame_alloc()};
    std::unique_ptr<SwsContext, ScaleFree> scale;
    // The size handed out after scaling, not the size in the file.
    int width = 0;
    int height = 0;
    double frameRate = kDefaultFrameRate;
    // Seconds per timestamp tick: with a time base of 1/90000, a stamp of 180000 is 2 s.
    double timeBase = 0;
    int64_t startTime = 0;
    bool flushed = false;  // the end of the file was handed to the decoder
    bool ended = false;
    int framesRead = 0;
    std::vector<float> sound;
    int soundChannels = 0;

    // The next decoded picture, or false at the end.
    bool Decode() {
        // Asks the decoder first and feeds it a packet when it wants more (EAGAIN), because one
        // packet may yield no picture or several.
        while (!ended) {
            const int received = avcodec_receive_frame(codec.get(), decoded.get());
            if (received == 0) return true;
            if (received == AVERROR_EOF) break;
            if (received != AVERROR(EAGAIN)) break;  // a decoder that cannot go on ends the video
            if (flushed) break;
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                // End of the file (or a file cut short): let the decoder give what it holds.
                avcodec_send_packet(codec.get(), nullptr);
                // The null packet put the decoder into draining mode: it gives out its held
                // pictures, then AVERROR_EOF. Without this flag the file's end would be read again
                // and again.
                flushed = true;
                continue;
            }
            if (packet->stream_index == stream) {
                // A damaged packet is skipped; the next key frame recovers the picture.
                avcodec_send_packet(codec.get(), packet.get());
            }
            av_packet_unref(packet.get());
        }
        ended = true;
        return false;
    }

    void DecodeSound() {
        // A separate opening with its own read position, so reading all the sound leaves the
        // picture stream where it is.
        Format soundFormat = OpenFormat(path);
        const int index = av_find_best_stream(soundFormat.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (index < 0) return;
        AVStream& audio = *soundFormat->streams[index];
        Codec decoder = OpenDecoder(path, audio);
        // Mono stays mono; more than two channels, say six, are mixed down to stereo by the
        // resampler.
        const int channels = std::clamp(decoder->ch_layout.nb_channels, 1, 2);
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, channels);
        SwrContext* rawResample = nullptr;
        if (swr_alloc_set_opts2(&rawResample, &outLayout, AV_SAMPLE_FMT_FLT, kSoundFrequency, &decoder->ch_layout,
                                decoder->sample_fmt, decoder->sample_rate, 0, nullptr) < 0 ||
            swr_init(rawResample) < 0) {
            swr_free(&rawResample);
            throw VideoError(path.string() + ": cannot convert its sound");
        }
        std::unique_ptr<SwrContext, ResampleFree> resample(rawResample);
        // For stereo 120 * 44100 * 2 = 10,584,000 floats, about 42 MB.
        const size_t limit = static_cast<size_t>(kMaxSoundSeconds * kSoundFrequency) * channels;
        Packet soundPacket(av_packet_alloc());
        Frame soundFrame(av_frame_alloc());
        std::vector<float> samples;
        auto drain = [&] {
            while (avcodec_receive_frame(decoder.get(), soundFrame.get()) == 0) {
                // An upper bound that counts samples the resampler still holds. The buffer grows
                // by it, then shrinks to what swr_convert really made, a count per channel; a
                // negative result counts as none.
                const int room = swr_get_out_samples(resample.get(), soundFrame->nb_samples);
                if (room <= 0) continue;
                const size_t at = samples.size();
                samples.resize(at + static_cast<size_t>(room) * channels);
                uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + at);
                const int made =
                    swr_convert(resample.get(), &out, room, const_cast<const uint8_t**>(soundFrame->extended_data),
                                soundFrame->nb_samples);
                samples.resize(at + static_cast<size_t>(std::max(made, 0)) * channels);
                // Tested after appending, so the sound can overshoot the limit by part of a frame;
                // the resize after the loop trims that. False stops the reading.
                if (samples.size() > limit) return false;
            }
            return true;
        };
        bool room = true;
        while (room && av_read_frame(soundFormat.get(), soundPacket.get()) >= 0) {
            if (soundPacket->stream_index == index) avcodec_send_packet(decoder.get(), soundPacket.get());
            av_packet_unref(soundPacket.get());
            room = drain();
        }
        if (room) {
            avcodec_send_packet(decoder.get(), nullptr);
            drain();
        }
        samples.resize(std::min(samples.size(), limit));
        sound = std::move(samples);
        soundChannels = channels;
    }
};

VideoFile::VideoFile(const std::filesystem::path& path) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.path = path;
    if (!s.packet || !s.decoded) throw VideoError(path.string() + ": out of memory");
    s.format = OpenFormat(path);
    s.stream = av_find_best_stream(s.format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s.stream < 0) throw VideoError(path.string() + ": holds no video stream");
    AVStream& stream = *s.format->streams[s.stream];
    const int sourceWidth = stream.codecpar->width;
    const int sourceHeight = stream.codecpar->height;
    if (sourceWidth <= 0 || sourceHeight <= 0 || sourceWidth > kMaxSourceSide || sourceHeight > kMaxSourceSide) {
        throw VideoError(path.string() + ": unusable picture size " + std::to_string(sourceWidth) + " x " +
                         std::to_string(sourceHeight));
    }
    s.codec = OpenDecoder(path, stream);
    // Shrinks but does not enlarge: 1920 x 1080 gives 1024 / 1920 = 0.533 and so 1024 x 576. The
    // lower bound of 1 matters for extreme shapes: 8192 x 1 would round to a height of 0.
    const double fit = std::min(1.0, static_cast<double>(kMaxSide) / std::max(sourceWidth, sourceHeight));
    s.width = std::max(1, static_cast<int>(std::lround(sourceWidth * fit)));
    s.height = std::max(1, static_cast<int>(std::lround(sourceHeight * fit)));
    const AVRational rate = av_guess_frame_rate(s.format.get(), &stream, nullptr);
    if (rate.num > 0 && rate.den > 0) s.frameRate = std::clamp(av_q2d(rate), 1.0, 120.0);
    s.timeBase = av_q2d(stream.time_base);
    s.startTime = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
    s.DecodeSound();
    // A file with no picture at all is refused now, not at its first play.
    if (!s.Decode()) throw VideoError(path.string() + ": no picture could be decoded");
    // The check above used up the first picture; going back lets the first ReadFrame return it.
    Rewind();
}

VideoFile::~VideoFile() = default;

int VideoFile::width() const { return state_->width; }
int VideoFile::height() const { return state_->height; }
double VideoFile::frameRate() const { return state_->frameRate; }
const std::vector<float>& VideoFile::sound() const { return state_->sound; }
int VideoFile::soundChannels() const { return state_->soundChannels; }

bool VideoFile::ReadFrame(VideoFrame& frame) {
    State& s = *state_;
    if (!s.Decode()) return false;
    AVFrame& picture = *s.decoded;
    // The stream's declared size was checked at opening, but a decoded picture carries its own,
    // which can change midway.
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSourceSide ||
        picture.height > kMaxSourceSide) {
        s.ended = true;
        return false;
    }
    // sws_getCachedContext returns the same context if the sizes and format still match, or else
    // frees it and makes a new one. Ownership must therefore be released first, or the old context
    // would be freed twice.
    s.scale.reset(sws_getCachedContext(s.scale.release(), picture.width, picture.height,
                                       static_cast<AVPixelFormat>(picture.format), s.width, s.height, AV_PIX_FMT_RGBA,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!s.scale) {
        s.ended = true;
        return false;
    }
    frame.width = s.width;
    frame.height = s.height;
    frame.rgba.resize(static_cast<size_t>(s.width) * s.height * 4);
    uint8_t* planes[1] = {frame.rgba.data()};
    const int strides[1] = {s.width * 4};
    sws_scale(s.scale.get(), picture.data, picture.linesize, 0, picture.height, planes, strides);
    const int64_t stamp = picture.best_effort_timestamp;
    // With a start of 9000 ticks at 1/90000, stamp 99000 shows at 1 s. A picture without a stamp
    // is placed by count: the third at 25 a second is 2 / 25 = 0.08 s.
    frame.seconds = stamp == AV_NOPTS_VALUE ? s.framesRead / s.frameRate : (stamp - s.startTime) * s.timeBase;
    ++s.framesRead;
    av_frame_unref(&picture);
    return true;
}

void VideoFile::Rewind() {
    State& s = *state_;
    av_seek_frame(s.format.get(), s.stream, s.startTime, AVSEEK_FLAG_BACKWARD);
    // Drops pictures held from the old position and ends draining mode; otherwise the decoder
    // would go on reporting the end.
    avcodec_flush_buffers(s.codec.get());
    s.flushed = false;
    s.ended = false;
    s.framesRead = 0;
}

}  // namespace video
