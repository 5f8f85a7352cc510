/*
 * Encodes RGB pictures and optional stereo float sound into a WebM or MP4 file through FFmpeg. The
 * constructor opens the encoders, creates the file and writes its header; AddFrame and AddSound
 * then feed the encoders, and Finish flushes them and writes the trailer. Output holds the FFmpeg
 * state they share, and its Drain moves finished packets from either encoder into the file.
 * Failures detected along the way are thrown as VideoError through Fail.
 */
#include "platform/video/ClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <functional>
#include <string>

#include "platform/video/VideoFile.h"

namespace video {

// Owns the FFmpeg objects of one clip. The streams belong to the format context and are not freed
// separately.
struct ClipWriter::Output {
    std::filesystem::path path;
    AVFormatContext* format = nullptr;
    AVCodecContext* picture = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* pictureStream = nullptr;
    AVStream* soundStream = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* soundFrame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    bool opened = false;
    bool finished = false;
    int64_t frames = 0;
    int64_t soundAt = 0;         // samples sent to the sound encoder
    std::vector<float> waiting;  // interleaved samples not yet a whole encoder frame

    // Also runs when the constructor throws halfway: the free functions accept null, so pieces not
    // yet made do no harm. The file has to be closed before the format context that holds its
    // handle is freed.
    ~Output() {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        av_frame_free(&soundFrame);
        avcodec_free_context(&picture);
        avcodec_free_context(&sound);
        if (format) {
            if (opened) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Only negative codes are FFmpeg errors and get their text appended; the default 0 leaves the
    // message as it is.
    [[noreturn]] void Fail(const std::string& what, int code = 0) const {
        std::string text = path.string() + ": cannot write the clip: " + what;
        if (code < 0) {
            char reason[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(code, reason, sizeof reason);
            text += std::string(" (") + reason + ")";
        }
        throw VideoError(text);
    }

    // Opens an encoder and adds its stream to the file. The caller owns the returned context;
    // until then nothing else refers to it, so the failure paths after allocation free it before
    // throwing.
    AVCodecContext* Open(AVCodecID id, const std::function<void(AVCodecContext&)>& configure, AVStream*& stream) {
        const AVCodec* encoder = avcodec_find_encoder(id);
        if (!encoder) Fail(std::string("this FFmpeg has no ") + avcodec_get_name(id) + " encoder");
        AVCodecContext* codec = avcodec_alloc_context3(encoder);
        if (!codec) Fail("out of memory");
        configure(*codec);
        // Such containers keep the codec's setup data in the file header instead of the packets.
        // The flag has to be set before the encoder is opened, as the data is produced there.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        const int opened = avcodec_open2(codec, encoder, nullptr);
        if (opened < 0) {
            avcodec_free_context(&codec);
            Fail(std::string("cannot open the ") + avcodec_get_name(id) + " encoder", opened);
        }
        stream = avformat_new_stream(format, nullptr);
        if (!stream || avcodec_parameters_from_context(stream->codecpar, codec) < 0) {
            avcodec_free_context(&codec);
            Fail("cannot add a stream");
        }
        // Only a wish: writing the header may replace the stream's time base, which is why Drain
        // rescales.
        stream->time_base = codec->time_base;
        return codec;
    }

    // Writes out every packet the encoder has ready. It has to follow each send, since an encoder
    // may hold back packets and later return several at once.
    void Drain(AVCodecContext* codec, AVStream* stream) {
        while (true) {
            const int received = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants more input, EOF that it has been flushed completely;
            // both end the loop normally.
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
            if (received < 0) Fail("encoding failed", received);
            // From encoder ticks to stream ticks: at 30 frames per second, frame 3 becomes 100 in
            // a stream counting milliseconds.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves it blank for the next round, and orders the
            // packets of both streams by time.
            const int written = av_interleaved_write_frame(format, packet);
            if (written < 0) Fail("writing failed", written);
        }
    }

    // Encodes `count` stereo sample pairs, which must fit the buffer allocated for soundFrame.
    void SendSound(const float* stereo, int count) {
        // The encoder may still hold a reference to the previous samples; this gives the frame a
        // buffer of its own before it is overwritten.
        if (av_frame_make_writable(soundFrame) < 0) Fail("out of memory");
        soundFrame->nb_samples = count;
        // Planar format keeps each channel in its own plane, so the pairs are split; otherwise
        // they are copied interleaved.
        if (sound->sample_fmt == AV_SAMPLE_FMT_FLTP) {
            auto* left = reinterpret_cast<float*>(soundFrame->data[0]);
            auto* right = reinterpret_cast<float*>(soundFrame->data[1]);
            for (int i = 0; i < count; ++i) {
                left[i] = stereo[2 * i];
                right[i] = stereo[2 * i + 1];
            }
        } else {
            std::copy(stereo, stereo + 2 * count, reinterpret_cast<float*>(soundFrame->data[0]));
        }
        // Counted in samples, matching the sound encoder's time base of one tick per sample.
        soundFrame->pts = soundAt;
        soundAt += count;
        const int sent = avcodec_send_frame(sound, soundFrame);
        if (sent < 0) Fail("sound encoding failed", sent);
        Drain(sound, soundStream);
    }
};

ClipWriter::ClipWriter(const std::filesystem::path& path, const ClipWriterDef& def) : out_(std::make_unique<Output>()) {
    // Applies to FFmpeg's logging in the whole process, not just this writer.
    av_log_set_level(AV_LOG_QUIET);
    Output& out = *out_;
    out.path = path;
    out.sourceWidth = def.width;
    out.sourceHeight = def.height;
    const std::string extension = path.extension().string();
    const bool webm = extension == ".webm";
    // The comparison is case-sensitive, so ".MP4" is refused.
    if (!webm && extension != ".mp4") out.Fail("the file name must end in .webm or .mp4");
    if (avformat_alloc_output_context2(&out.format, nullptr, webm ? "webm" : "mp4", path.c_str()) < 0 || !out.format) {
        out.Fail(webm ? "no WebM writer" : "no MP4 writer");
    }
    // YUV 4:2:0 stores colour at half size in both directions, so sides are rounded down to even,
    // at least 2: 641 becomes 640, and 1 becomes 2.
    const int width = std::max(2, def.width / 2 * 2);
    const int height = std::max(2, def.height / 2 * 2);
    out.picture = out.Open(
        webm ? AV_CODEC_ID_VP9 : AV_CODEC_ID_H264,
        [&](AVCodecContext& codec) {
            codec.width = width;
            codec.height = height;
            codec.pix_fmt = AV_PIX_FMT_YUV420P;
            // One tick per picture, so a frame's number serves as its timestamp.
            codec.time_base = AVRational{1, def.frameRate};
            codec.framerate = AVRational{def.frameRate, 1};
            // At most two seconds between key frames, which bounds how far a player has to decode
            // when seeking.
            codec.gop_size = def.frameRate * 2;
            codec.thread_count = 2;
            // Quick settings: a clip is made on demand while a page is written.
            if (webm) {
                codec.bit_rate = 600'000;
                av_opt_set(codec.priv_data, "deadline", "realtime", 0);
                av_opt_set(codec.priv_data, "cpu-used", "8", 0);
            } else {
                av_opt_set(codec.priv_data, "preset", "veryfast", 0);
                av_opt_set(codec.priv_data, "crf", "26", 0);
            }
        },
        out.pictureStream);
    if (def.sound) {
        out.sound = out.Open(
            webm ? AV_CODEC_ID_OPUS : AV_CODEC_ID_AAC,
            [&](AVCodecContext& codec) {
                codec.sample_fmt = webm ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_FLTP;
                codec.sample_rate = kSoundFrequency;
                codec.bit_rate = 96'000;
                av_channel_layout_default(&codec.ch_layout, 2);
                codec.time_base = AVRational{1, kSoundFrequency};
            },
            out.soundStream);
        out.soundFrame = av_frame_alloc();
        if (!out.soundFrame) out.Fail("out of memory");
        out.soundFrame->format = out.sound->sample_fmt;
        out.soundFrame->sample_rate = kSoundFrequency;
        // A frame size of 0 means the encoder sets no fixed size; 1024 samples are then sent at a
        // time.
        out.soundFrame->nb_samples = out.sound->frame_size > 0 ? out.sound->frame_size : 1024;
        av_channel_layout_default(&out.soundFrame->ch_layout, 2);
        if (av_frame_get_buffer(out.soundFrame, 0) < 0) out.Fail("out of memory");
    }
    // Done after the encoders have opened, so a missing encoder leaves no file behind.
    const int opened = avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (opened < 0) out.Fail("cannot create the file", opened);
    out.opened = true;
    const int header = avformat_write_header(out.format, nullptr);
    if (header < 0) out.Fail("cannot write the header", header);

    out.packet = av_packet_alloc();
    out.frame = av_frame_alloc();
    if (!out.packet || !out.frame) out.Fail("out of memory");
    out.frame->format = AV_PIX_FMT_YUV420P;
    out.frame->width = width;
    out.frame->height = height;
    if (av_frame_get_buffer(out.frame, 0) < 0) out.Fail("out of memory");
    // Converts colour and, where a side was rounded, also scales the picture to the even size.
    out.scale = sws_getContext(def.width, def.height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
    if (!out.scale) out.Fail("no colour conversion");
}

// Defaulted here, where Output is complete. It does not call Finish, so a clip dropped early has
// no trailer.
ClipWriter::~ClipWriter() = default;

int ClipWriter::framesWritten() const { return static_cast<int>(out_->frames); }

void ClipWriter::AddFrame(const std::vector<uint8_t>& rgb) {
    Output& out = *out_;
    // Larger buffers pass; the bytes beyond the picture are not read.
    if (rgb.size() < static_cast<size_t>(out.sourceWidth) * out.sourceHeight * 3)
        out.Fail("a picture of the wrong size");
    if (av_frame_make_writable(out.frame) < 0) out.Fail("out of memory");
    const uint8_t* source[1] = {rgb.data()};
    // Rows are expected tightly packed, three bytes per pixel without padding.
    const int stride[1] = {out.sourceWidth * 3};
    sws_scale(out.scale, source, stride, 0, out.sourceHeight, out.frame->data, out.frame->linesize);
    out.frame->pts = out.frames++;
    const int sent = avcodec_send_frame(out.picture, out.frame);
    if (sent < 0) out.Fail("encoding failed", sent);
    out.Drain(out.picture, out.pictureStream);
}

// Accepts any number of sample pairs and sends only whole encoder frames. With 1024 per frame,
// 1500 pairs send one frame and leave 476 pairs waiting for the next call.
void ClipWriter::AddSound(const float* stereo, int frames) {
    Output& out = *out_;
    if (!out.sound || frames <= 0) return;
    out.waiting.insert(out.waiting.end(), stereo, stereo + 2 * static_cast<size_t>(frames));
    const size_t whole = static_cast<size_t>(out.soundFrame->nb_samples);
    size_t used = 0;
    while (out.waiting.size() - used >= 2 * whole) {
        out.SendSound(out.waiting.data() + used, static_cast<int>(whole));
        used += 2 * whole;
    }
    // Removed once after the loop, so the remainder is moved only once however many frames were
    // sent.
    out.waiting.erase(out.waiting.begin(), out.waiting.begin() + static_cast<std::ptrdiff_t>(used));
}

void ClipWriter::Finish() {
    Output& out = *out_;
    if (out.finished) return;
    // Set before the work, so a call after a failed one returns at once instead of flushing the
    // encoders again.
    out.finished = true;
    if (out.sound) {
        // The last part of a frame of sound, padded with silence.
        const size_t whole = static_cast<size_t>(out.soundFrame->nb_samples);
        if (!out.waiting.empty()) {
            out.waiting.resize(2 * whole, 0.0f);
            out.SendSound(out.waiting.data(), static_cast<int>(whole));
        }
        // A null frame tells the encoder that no more input comes, so the following Drain receives
        // everything it held back.
        avcodec_send_frame(out.sound, nullptr);
        out.Drain(out.sound, out.soundStream);
    }
    avcodec_send_frame(out.picture, nullptr);
    out.Drain(out.picture, out.pictureStream);
    // Must come after both encoders are drained, as it completes the file's index from the packets
    // written.
    const int trailer = av_write_trailer(out.format);
    if (trailer < 0) out.Fail("cannot finish the file", trailer);
}

}  // namespace video
