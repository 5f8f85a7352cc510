/*
 * Encodes drawn pictures and generated sound into an MP4 file in one blocking call. WriteMp4 sets
 * up the container and its encoders first, because the header describes the streams, then for each
 * picture converts RGBA to YUV, encodes it and adds sound up to the same moment. Drain moves
 * finished packets from an encoder to the file after each frame sent, and again when the encoders
 * are flushed at the end. The FFmpeg objects hang on one Output, so a throw from Fail frees them
 * while unwinding.
 */
#include "platform/video/VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

#include "platform/video/VideoFile.h"

namespace video {

namespace {

// Owns the FFmpeg objects of one file. The two streams belong to `format` and are freed with it.
struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* picture = nullptr;
    AVCodecContext* sound = nullptr;
    AVStream* pictureStream = nullptr;
    AVStream* soundStream = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* soundFrame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    bool opened = false;

    // Also runs on a half-built Output: the free calls accept null, so a failure at any step can
    // unwind through here. The file is closed before the context that holds its `pb`.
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
};

// Only a negative `code` is an FFmpeg error and adds its text in brackets; the default 0 leaves
// the message as it is.
[[noreturn]] void Fail(const std::filesystem::path& path, const std::string& what, int code = 0) {
    std::string text = path.string() + ": cannot write the video: " + what;
    if (code < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, reason, sizeof reason);
        text += std::string(" (") + reason + ")";
    }
    throw VideoError(text);
}

// Returns an open encoder that the caller owns and points `stream` at its new stream. Until the
// return nothing else owns the codec, so the failure paths free it before Fail throws.
AVCodecContext* OpenEncoder(const std::filesystem::path& path, AVCodecID id, AVFormatContext* format,
                            const std::function<void(AVCodecContext&)>& configure, AVStream*& stream) {
    const AVCodec* encoder = avcodec_find_encoder(id);
    if (!encoder) Fail(path, std::string("no encoder for ") + avcodec_get_name(id));
    AVCodecContext* codec = avcodec_alloc_context3(encoder);
    if (!codec) Fail(path, "out of memory");
    configure(*codec);
    codec->thread_count = 1;
    // MP4 keeps the codec's setup data in the file header, not in the packets. The flag has to be
    // set before avcodec_open2, which produces that data.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(codec, encoder, nullptr);
    if (opened < 0) {
        avcodec_free_context(&codec);
        Fail(path, "cannot open the encoder", opened);
    }
    stream = avformat_new_stream(format, nullptr);
    if (!stream || avcodec_parameters_from_context(stream->codecpar, codec) < 0) {
        avcodec_free_context(&codec);
        Fail(path, "cannot add a stream");
    }
    // Only a hint: avformat_write_header may choose another time base, which is why Drain rescales
    // every packet.
    stream->time_base = codec->time_base;
    return codec;
}

// Writes out the packets the encoder has ready. EAGAIN means it wants another frame first, EOF
// that a flushed encoder is empty; both are normal ends.
void Drain(const std::filesystem::path& path, Output& out, AVCodecContext* codec, AVStream* stream) {
    while (true) {
        const int received = avcodec_receive_packet(codec, out.packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
        if (received < 0) Fail(path, "encoding failed", received);
        av_packet_rescale_ts(out.packet, codec->time_base, stream->time_base);
        out.packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, so the same one serves for the
        // next turn.
        const int written = av_interleaved_write_frame(out.format, out.packet);
        if (written < 0) Fail(path, "writing failed", written);
    }
}

}  // namespace

void WriteMp4(const std::filesystem::path& path, const VideoWriterDef& def) {
    // Applies to FFmpeg in the whole process and stays set after the return.
    av_log_set_level(AV_LOG_QUIET);
    Output out;
    if (avformat_alloc_output_context2(&out.format, nullptr, "mp4", path.c_str()) < 0 || !out.format) {
        Fail(path, "no MP4 writer");
    }
    out.picture = OpenEncoder(
        path, AV_CODEC_ID_MPEG4, out.format,
        [&](AVCodecContext& codec) {
            codec.width = def.width;
            codec.height = def.height;
            codec.pix_fmt = AV_PIX_FMT_YUV420P;
            // One tick is one picture, so a picture's index serves as its timestamp: at 15 frames
            // a second, pts 30 is 2 seconds.
            codec.time_base = AVRational{1, def.frameRate};
            codec.framerate = AVRational{def.frameRate, 1};
            codec.gop_size = def.frameRate;
            codec.bit_rate = 400'000;
        },
        out.pictureStream);
    if (def.soundFrequency > 0) {
        out.sound = OpenEncoder(
            path, AV_CODEC_ID_AAC, out.format,
            [&](AVCodecContext& codec) {
                codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
                codec.sample_rate = def.soundFrequency;
                codec.bit_rate = 64'000;
                av_channel_layout_default(&codec.ch_layout, 1);
                codec.time_base = AVRational{1, def.soundFrequency};
            },
            out.soundStream);
    }
    const int opened = avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (opened < 0) Fail(path, "cannot create the file", opened);
    out.opened = true;
    const int header = avformat_write_header(out.format, nullptr);
    if (header < 0) Fail(path, "cannot write the header", header);

    out.packet = av_packet_alloc();
    out.frame = av_frame_alloc();
    if (!out.packet || !out.frame) Fail(path, "out of memory");
    out.frame->format = AV_PIX_FMT_YUV420P;
    out.frame->width = def.width;
    out.frame->height = def.height;
    if (av_frame_get_buffer(out.frame, 0) < 0) Fail(path, "out of memory");
    out.scale = sws_getContext(def.width, def.height, AV_PIX_FMT_RGBA, def.width, def.height, AV_PIX_FMT_YUV420P,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!out.scale) Fail(path, "no colour conversion");

    // One buffer for the whole video, zeroed at the start: what a callback leaves unpainted stays
    // from the picture before.
    std::vector<uint8_t> rgba(static_cast<size_t>(def.width) * def.height * 4);
    int64_t soundAt = 0;
    const double seconds = static_cast<double>(def.frames) / def.frameRate;
    for (int index = 0; index < def.frames; ++index) {
        if (def.drawFrame) def.drawFrame(index, rgba);
        // The encoder may still hold the last picture's buffer; this gives the frame one of its
        // own before it is overwritten.
        if (av_frame_make_writable(out.frame) < 0) Fail(path, "out of memory");
        const uint8_t* source[1] = {rgba.data()};
        const int stride[1] = {def.width * 4};
        sws_scale(out.scale, source, stride, 0, def.height, out.frame->data, out.frame->linesize);
        out.frame->pts = index;
        const int sent = avcodec_send_frame(out.picture, out.frame);
        if (sent < 0) Fail(path, "encoding failed", sent);
        Drain(path, out, out.picture, out.pictureStream);

        // Sound up to the end of this picture, in the encoder's frame size.
        while (out.sound && soundAt < static_cast<int64_t>((index + 1) * def.soundFrequency / def.frameRate) &&
               soundAt < static_cast<int64_t>(seconds * def.soundFrequency)) {
            // At 22050 Hz, 15 pictures a second and 1024 samples a frame, the first picture needs
            // 1470 samples and gets two frames (2048); the second needs 2940 and gets one more
            // (3072).
            if (!out.soundFrame) {
                out.soundFrame = av_frame_alloc();
                if (!out.soundFrame) Fail(path, "out of memory");
                out.soundFrame->format = AV_SAMPLE_FMT_FLTP;
                out.soundFrame->sample_rate = def.soundFrequency;
                out.soundFrame->nb_samples = out.sound->frame_size > 0 ? out.sound->frame_size : 1024;
                av_channel_layout_default(&out.soundFrame->ch_layout, 1);
                if (av_frame_get_buffer(out.soundFrame, 0) < 0) Fail(path, "out of memory");
            }
            if (av_frame_make_writable(out.soundFrame) < 0) Fail(path, "out of memory");
            auto* samples = reinterpret_cast<float*>(out.soundFrame->data[0]);
            for (int i = 0; i < out.soundFrame->nb_samples; ++i) {
                // Frames are filled whole, so the last can ask for times past the end: 2 seconds
                // are 44100 samples, but 44 frames of 1024 make 45056.
                samples[i] = def.sample ? def.sample(static_cast<double>(soundAt + i) / def.soundFrequency) : 0.0f;
            }
            out.soundFrame->pts = soundAt;
            soundAt += out.soundFrame->nb_samples;
            const int sentSound = avcodec_send_frame(out.sound, out.soundFrame);
            if (sentSound < 0) Fail(path, "sound encoding failed", sentSound);
            Drain(path, out, out.sound, out.soundStream);
        }
    }
    // A null frame starts the flush, after which Drain gets the packets the encoder held back.
    // This must come before the trailer.
    avcodec_send_frame(out.picture, nullptr);
    Drain(path, out, out.picture, out.pictureStream);
    if (out.sound) {
        avcodec_send_frame(out.sound, nullptr);
        Drain(path, out, out.sound, out.soundStream);
    }
    const int trailer = av_write_trailer(out.format);
    if (trailer < 0) Fail(path, "cannot finish the file", trailer);
}

}  // namespace video
