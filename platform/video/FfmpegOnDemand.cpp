// FFmpeg's libraries, loaded by the first video opened or written. libavcodec alone
// brings some fifty codec libraries with it, which a run without video adverts never
// maps. The program is linked against none of them; each function the video classes
// call is forwarded here to the library's own (a new call needs one line below; the link
// fails, naming the function, until it has it).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/engine/SharedLibrary.h"

namespace {
// Opened in dependency order, each global, so the later ones find the earlier ones.
const engine::SharedLibrary& Util() {
    // The local static is constructed on the first call, and C++ makes any other thread that
    // arrives meanwhile wait until that is done; later calls just return it. Should the
    // constructor throw, the static stays unconstructed and the next call tries again. The number
    // in the file name is the library's major version, within which FFmpeg keeps its binary
    // interface stable. The video classes read fields of AVFrame directly, at offsets fixed by the
    // headers they were compiled with, so headers and number have to agree on the major version.
    static const engine::SharedLibrary library("libavutil.so.57");
    return library;
}
// Also serves the av_packet_ functions, which FFmpeg keeps in libavcodec although libavutil uses
// the same av_ prefix, so their lines below name this opener and not Util.
const engine::SharedLibrary& Codec() {
    // Has to come before the static below, because libavcodec uses symbols of libavutil. It also
    // settles the order at exit: statics are destroyed in reverse order of construction, so the
    // libavcodec object goes before the libavutil one it depends on. After the first time this
    // call costs little more than a check that the static exists.
    Util();
    // The libraries of one FFmpeg release are built against each other, so the five numbers in
    // these functions have to come from the same release; changing one alone would mix structures
    // of different layouts.
    static const engine::SharedLibrary library("libavcodec.so.59");
    return library;
}
// The end of the longest chain. When VideoFile opens a file, av_log_set_level has already brought
// in libavutil; avformat_open_input then comes here, Codec() finds libavutil open and adds
// libavcodec, and libavformat follows last.
const engine::SharedLibrary& Format() {
    // Codec() opens libavutil on its way, so Util() needs no call of its own here.
    Codec();
    static const engine::SharedLibrary library("libavformat.so.59");
    return library;
}
// Depends on libavutil but not on the codecs, so it does not go through Codec(). VideoFile first
// gets here when ReadFrame converts a picture, not when the file is opened.
const engine::SharedLibrary& Scale() {
    Util();
    static const engine::SharedLibrary library("libswscale.so.6");
    return library;
}
// VideoFile reaches this while decoding sound, after it has found an audio stream and opened its
// decoder; a silent video returns before that and leaves libswresample unopened.
const engine::SharedLibrary& Resample() {
    Util();
    static const engine::SharedLibrary library("libswresample.so.4");
    return library;
}
}  // namespace

// Each line gives the opener of the library that holds the function, the return type, the name,
// the parameters as FFmpeg's header declares them, and the same parameters as bare arguments to
// pass on. The names are FFmpeg's own, so callers include the usual headers and call as if linked.
// The header's declaration is visible here too, so a return type that differs from it does not
// compile. Inline helpers such as av_q2d come whole from the headers and need no line.
LANESWEEP_FORWARD(Util, int, av_strerror, (int code, char* text, size_t size), (code, text, size))
LANESWEEP_FORWARD(Util, void, av_log_set_level, (int level), (level))
LANESWEEP_FORWARD(Util, int, av_opt_set, (void* object, const char* name, const char* value, int flags),
                  (object, name, value, flags))
LANESWEEP_FORWARD(Util, AVFrame*, av_frame_alloc, (void), ())
LANESWEEP_FORWARD(Util, void, av_frame_free, (AVFrame * *frame), (frame))
LANESWEEP_FORWARD(Util, void, av_frame_unref, (AVFrame * frame), (frame))
LANESWEEP_FORWARD(Util, int, av_frame_get_buffer, (AVFrame * frame, int align), (frame, align))
LANESWEEP_FORWARD(Util, int, av_frame_make_writable, (AVFrame * frame), (frame))
LANESWEEP_FORWARD(Util, void, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))

LANESWEEP_FORWARD(Codec, const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id))
LANESWEEP_FORWARD(Codec, const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (id))
LANESWEEP_FORWARD(Codec, const char*, avcodec_get_name, (enum AVCodecID id), (id))
LANESWEEP_FORWARD(Codec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))
LANESWEEP_FORWARD(Codec, void, avcodec_free_context, (AVCodecContext * *context), (context))
LANESWEEP_FORWARD(Codec, int, avcodec_parameters_to_context,
                  (AVCodecContext * context, const AVCodecParameters* parameters), (context, parameters))
LANESWEEP_FORWARD(Codec, int, avcodec_parameters_from_context,
                  (AVCodecParameters * parameters, const AVCodecContext* context), (parameters, context))
LANESWEEP_FORWARD(Codec, int, avcodec_open2, (AVCodecContext * context, const AVCodec* codec, AVDictionary** options),
                  (context, codec, options))
LANESWEEP_FORWARD(Codec, int, avcodec_send_packet, (AVCodecContext * context, const AVPacket* packet),
                  (context, packet))
LANESWEEP_FORWARD(Codec, int, avcodec_receive_frame, (AVCodecContext * context, AVFrame* frame), (context, frame))
LANESWEEP_FORWARD(Codec, int, avcodec_send_frame, (AVCodecContext * context, const AVFrame* frame), (context, frame))
LANESWEEP_FORWARD(Codec, int, avcodec_receive_packet, (AVCodecContext * context, AVPacket* packet), (context, packet))
LANESWEEP_FORWARD(Codec, void, avcodec_flush_buffers, (AVCodecContext * context), (context))
LANESWEEP_FORWARD(Codec, AVPacket*, av_packet_alloc, (void), ())
LANESWEEP_FORWARD(Codec, void, av_packet_free, (AVPacket * *packet), (packet))
LANESWEEP_FORWARD(Codec, void, av_packet_unref, (AVPacket * packet), (packet))
LANESWEEP_FORWARD(Codec, void, av_packet_rescale_ts, (AVPacket * packet, AVRational from, AVRational to),
                  (packet, from, to))

LANESWEEP_FORWARD(Format, int, avformat_open_input,
                  (AVFormatContext * *context, const char* url, const AVInputFormat* format, AVDictionary** options),
                  (context, url, format, options))
LANESWEEP_FORWARD(Format, int, avformat_find_stream_info, (AVFormatContext * context, AVDictionary** options),
                  (context, options))
LANESWEEP_FORWARD(Format, void, avformat_close_input, (AVFormatContext * *context), (context))
LANESWEEP_FORWARD(Format, int, av_find_best_stream,
                  (AVFormatContext * context, enum AVMediaType type, int wanted, int related, const AVCodec** decoder,
                   int flags),
                  (context, type, wanted, related, decoder, flags))
LANESWEEP_FORWARD(Format, int, av_read_frame, (AVFormatContext * context, AVPacket* packet), (context, packet))
LANESWEEP_FORWARD(Format, int, av_seek_frame, (AVFormatContext * context, int stream, int64_t time, int flags),
                  (context, stream, time, flags))
LANESWEEP_FORWARD(Format, AVRational, av_guess_frame_rate,
                  (AVFormatContext * context, AVStream* stream, AVFrame* frame), (context, stream, frame))
LANESWEEP_FORWARD(Format, int, avformat_alloc_output_context2,
                  (AVFormatContext * *context, const AVOutputFormat* format, const char* name, const char* file),
                  (context, format, name, file))
LANESWEEP_FORWARD(Format, void, avformat_free_context, (AVFormatContext * context), (context))
LANESWEEP_FORWARD(Format, AVStream*, avformat_new_stream, (AVFormatContext * context, const AVCodec* codec),
                  (context, codec))
LANESWEEP_FORWARD(Format, int, avio_open, (AVIOContext * *context, const char* url, int flags), (context, url, flags))
LANESWEEP_FORWARD(Format, int, avio_closep, (AVIOContext * *context), (context))
LANESWEEP_FORWARD(Format, int, avformat_write_header, (AVFormatContext * context, AVDictionary** options),
                  (context, options))
LANESWEEP_FORWARD(Format, int, av_interleaved_write_frame, (AVFormatContext * context, AVPacket* packet),
                  (context, packet))
LANESWEEP_FORWARD(Format, int, av_write_trailer, (AVFormatContext * context), (context))

LANESWEEP_FORWARD(Scale, SwsContext*, sws_getContext,
                  (int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH, enum AVPixelFormat dstFormat,
                   int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),
                  (srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
LANESWEEP_FORWARD(Scale, SwsContext*, sws_getCachedContext,
                  (SwsContext * context, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH,
                   enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter,
                   const double* param),
                  (context, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
LANESWEEP_FORWARD(Scale, int, sws_scale,
                  (SwsContext * context, const uint8_t* const source[], const int sourceStride[], int sliceY,
                   int sliceH, uint8_t* const destination[], const int destinationStride[]),
                  (context, source, sourceStride, sliceY, sliceH, destination, destinationStride))
LANESWEEP_FORWARD(Scale, void, sws_freeContext, (SwsContext * context), (context))

LANESWEEP_FORWARD(Resample, int, swr_alloc_set_opts2,
                  (SwrContext * *context, AVChannelLayout* outLayout, enum AVSampleFormat outFormat, int outRate,
                   AVChannelLayout* inLayout, enum AVSampleFormat inFormat, int inRate, int logOffset,
                   void* logContext),
                  (context, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logContext))
LANESWEEP_FORWARD(Resample, int, swr_init, (SwrContext * context), (context))
LANESWEEP_FORWARD(Resample, void, swr_free, (SwrContext * *context), (context))
LANESWEEP_FORWARD(Resample, int, swr_get_out_samples, (SwrContext * context, int inSamples), (context, inSamples))
LANESWEEP_FORWARD(Resample, int, swr_convert,
                  (SwrContext * context, uint8_t** out, int outCount, const uint8_t** in, int inCount),
                  (context, out, outCount, in, inCount))
