// The FFmpeg decoder behind CVideoDecoder, built as a module of its own
// that CVideoDecoder loads with the first video (see VideoDecoderBackend.h).
#include "Engine/zorvideo/VideoDecoderBackend.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

namespace zorvideo {
namespace {

// Bigger pictures are broken data for this game, not a video to decode.
constexpr int kMaxSide = 4096;
// Size of the buffer handed to avio_alloc_context; FFmpeg pulls the file through ReadPacket in
// reads of up to this many bytes.
constexpr size_t kIoBufferSize = 32 * 1024;
// The longest sound track decoded whole (10 minutes of stereo at 48 kHz).
constexpr size_t kMaxAudioSamples = 10u * 60u * 48000u * 2u;

// Turns an FFmpeg error code into its text for the error strings below; the buffer starts zeroed
// and is sized by FFmpeg's own limit.
std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

// Reading position over the bytes, for FFmpeg's custom I/O.
struct SMemoryReader {
  // Borrowed, not owned: the string must outlive every read. SOpened declares its bytes before its
  // stream, so the stream is destroyed first.
  const std::string* bytes = nullptr;
  int64_t pos = 0;
};

// Copies up to size bytes from pos and advances pos. With 100 bytes and pos 90, a request of 32768
// copies 10 and leaves pos at 100; the next call returns AVERROR_EOF.
int ReadPacket(void* opaque, uint8_t* buffer, int size) {
  auto* reader = static_cast<SMemoryReader*>(opaque);
  const int64_t total = static_cast<int64_t>(reader->bytes->size());
  const int64_t left = total - reader->pos;
  if (left <= 0 || size <= 0) return AVERROR_EOF;
  const int count = static_cast<int>(std::min<int64_t>(left, size));
  std::memcpy(buffer, reader->bytes->data() + reader->pos, static_cast<size_t>(count));
  reader->pos += count;
  return count;
}

// AVSEEK_SIZE only asks for the total length and leaves pos alone; the AVSEEK_FORCE bit is masked
// off before whence is read. A target outside 0..total fails and pos stays put: with 1000 bytes
// and pos 200, SEEK_CUR by -300 gives -100 and EINVAL. A target equal to total is allowed, and the
// next read reports the end.
int64_t Seek(void* opaque, int64_t offset, int whence) {
  auto* reader = static_cast<SMemoryReader*>(opaque);
  const int64_t total = static_cast<int64_t>(reader->bytes->size());
  if (whence & AVSEEK_SIZE) return total;
  int64_t target;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = reader->pos + offset; break;
    case SEEK_END: target = total + offset; break;
    default: return AVERROR(EINVAL);
  }
  if (target < 0 || target > total) return AVERROR(EINVAL);
  reader->pos = target;
  return target;
}

// One demuxer over the bytes with a decoder for one stream.
struct SStream {
  // Open passes &reader to FFmpeg as the I/O context's opaque pointer, so an SStream must not be
  // copied or moved after Open.
  SMemoryReader reader;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  int index = -1;

  ~SStream() { Close(); }

  // Safe to call on a stream that is partly or never opened. The I/O buffer is freed through
  // io->buffer, not the pointer Open allocated, because FFmpeg may replace the buffer while
  // reading. index -1 marks no stream.
  void Close() {
    avcodec_free_context(&codec);
    if (format) avformat_close_input(&format);  // frees the context, not our I/O
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
    index = -1;
  }

  // Every failure goes through Fail, so a failed Open leaves the stream as Close does.
  // AVFMT_FLAG_CUSTOM_IO keeps avformat_close_input from freeing our I/O context, which Close
  // frees itself.
  bool Open(const std::string& bytes, AVMediaType type, std::string& error) {
    reader.bytes = &bytes;
    reader.pos = 0;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer) return Fail("out of memory", error);
    // Write flag 0 and no write callback: the context only reads.
    io = avio_alloc_context(buffer, kIoBufferSize, 0, &reader, ReadPacket, nullptr, Seek);
    if (!io) {
      av_free(buffer);
      return Fail("out of memory", error);
    }
    format = avformat_alloc_context();
    if (!format) return Fail("out of memory", error);
    format->pb = io;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // No URL: the input comes through format->pb.
    int result = avformat_open_input(&format, nullptr, nullptr, nullptr);
    if (result < 0) {
      format = nullptr;  // freed by the failed open
      return Fail("not a media file (" + AvError(result) + ")", error);
    }
    result = avformat_find_stream_info(format, nullptr);
    if (result < 0) return Fail("no stream information (" + AvError(result) + ")", error);
    const AVCodec* decoder = nullptr;
    // Picks the preferred stream of the asked type and its decoder; a negative index means the
    // file has none.
    index = av_find_best_stream(format, type, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
      return Fail(type == AVMEDIA_TYPE_VIDEO ? "no video stream to decode" : "no sound stream to decode", error);
    codec = avcodec_alloc_context3(decoder);
    if (!codec) return Fail("out of memory", error);
    result = avcodec_parameters_to_context(codec, format->streams[index]->codecpar);
    if (result >= 0) result = avcodec_open2(codec, decoder, nullptr);
    if (result < 0) return Fail("cannot open the decoder (" + AvError(result) + ")", error);
    return true;
  }

  bool Fail(const std::string& why, std::string& error) {
    error = why;
    Close();
    return false;
  }

  // Converts stream time-base ticks to seconds. With time base 1/90000, 180000 gives 2.0; a
  // missing timestamp gives 0.
  double TimeOf(int64_t timestamp) const {
    if (timestamp == AV_NOPTS_VALUE) return 0.0;
    return static_cast<double>(timestamp) * av_q2d(format->streams[index]->time_base);
  }

  // The next decoded frame of the stream; false at the end or on an error.
  bool Receive(AVFrame* frame, AVPacket* packet, bool& draining) {
    // First tries to take a buffered frame. EAGAIN means the decoder wants input, so packets are
    // read until one of this stream's is sent. Packets of other streams are dropped. At the end of
    // input, a null packet puts the decoder into draining, and the flag makes the next EAGAIN
    // final.
    for (;;) {
      const int result = avcodec_receive_frame(codec, frame);
      if (result == 0) return true;
      if (result != AVERROR(EAGAIN) || draining) return false;
      for (;;) {
        const int read = av_read_frame(format, packet);
        if (read < 0) {
          draining = true;
          avcodec_send_packet(codec, nullptr);
          break;
        }
        const bool mine = packet->stream_index == index;
        const int sent = mine ? avcodec_send_packet(codec, packet) : 0;
        av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
        if (mine) break;
      }
    }
  }
};

// One opened file.
struct SOpened {
  // The file's bytes, owned here. The video stream reads from them, and so does each stream
  // DecodeAudio opens.
  std::string bytes;
  SStream video;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  // Carried between NextFrame calls so draining starts only once; Rewind clears it.
  bool draining = false;
  bool hasAudio = false;
  int width = 0;
  int height = 0;

  ~SOpened() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
  }
};

// mImpl is null until an Open succeeds, and every call then returns 0, false or an error.
class CFFmpegDecoder final : public IVideoDecoderBackend {
 public:
  bool Open(std::string bytes, std::string& error) override;
  int Width() const override { return mImpl ? mImpl->width : 0; }
  int Height() const override { return mImpl ? mImpl->height : 0; }
  double Duration() const override;
  double FrameRate() const override;
  bool HasAudio() const override { return mImpl && mImpl->hasAudio; }
  bool NextFrame(std::vector<uint32_t>& texels, double& seconds) override;
  bool Rewind() override;
  bool DecodeAudio(int rate, int channels, std::vector<int16_t>& samples, std::string& error) const override;

 private:
  std::unique_ptr<SOpened> mImpl;
};

// The old state goes first, and the new one is built aside and stored only on success, so a failed
// Open leaves the decoder closed. The static's initializer lowers FFmpeg's log level once per
// process.
bool CFFmpegDecoder::Open(std::string bytes, std::string& error) {
  // FFmpeg's own chatter on stderr is no use to a player; failures are
  // reported by the callers.
  static const bool quiet = (av_log_set_level(AV_LOG_FATAL), true);
  (void)quiet;
  mImpl.reset();
  auto impl = std::make_unique<SOpened>();
  impl->bytes = std::move(bytes);
  if (!impl->video.Open(impl->bytes, AVMEDIA_TYPE_VIDEO, error)) return false;
  // The size comes from the decoder context and each side must be in 1..kMaxSide; NextFrame scales
  // every frame to it.
  impl->width = impl->video.codec->width;
  impl->height = impl->video.codec->height;
  if (impl->width <= 0 || impl->height <= 0 || impl->width > kMaxSide || impl->height > kMaxSide) {
    error = "picture size " + std::to_string(impl->width) + "x" + std::to_string(impl->height) + " out of range";
    return false;
  }
  impl->frame = av_frame_alloc();
  impl->packet = av_packet_alloc();
  if (!impl->frame || !impl->packet) {
    error = "out of memory";
    return false;
  }
  // Only notes that a sound stream exists; DecodeAudio decodes it later through a demuxer of its
  // own.
  impl->hasAudio = av_find_best_stream(impl->video.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
  mImpl = std::move(impl);
  return true;
}

// Prefers the video stream's own duration in its time base. Otherwise it uses the container's, in
// AV_TIME_BASE units, so 12500000 gives 12.5 seconds. Otherwise 0.
double CFFmpegDecoder::Duration() const {
  if (!mImpl) return 0.0;
  const AVStream* stream = mImpl->video.format->streams[mImpl->video.index];
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) return mImpl->video.TimeOf(stream->duration);
  if (mImpl->video.format->duration > 0) return static_cast<double>(mImpl->video.format->duration) / AV_TIME_BASE;
  return 0.0;
}

// Uses the average rate when its numerator is positive, else r_frame_rate; 30000/1001 gives about
// 29.97. A denominator of 0 or less gives 0.
double CFFmpegDecoder::FrameRate() const {
  if (!mImpl) return 0.0;
  const AVStream* stream = mImpl->video.format->streams[mImpl->video.index];
  AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  return rate.den > 0 ? av_q2d(rate) : 0.0;
}

// sws_getCachedContext reuses the scaler while the frame's size and format stay the same and
// rebuilds it otherwise. AV_PIX_FMT_RGB32 packs each pixel as one native 32-bit 0xAARRGGBB, the
// device's texel layout. The stride of width*4 packs the rows with no gaps. The frame is released
// on both paths, so the next Receive can reuse it.
bool CFFmpegDecoder::NextFrame(std::vector<uint32_t>& texels, double& seconds) {
  if (!mImpl) return false;
  SOpened& d = *mImpl;
  if (!d.video.Receive(d.frame, d.packet, d.draining)) return false;
  // The picture is scaled to the stream's size even if a frame differs.
  d.scaler = sws_getCachedContext(d.scaler, d.frame->width, d.frame->height,
                                  static_cast<AVPixelFormat>(d.frame->format), d.width, d.height, AV_PIX_FMT_RGB32,
                                  SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!d.scaler) {
    av_frame_unref(d.frame);
    return false;
  }
  texels.assign(static_cast<size_t>(d.width) * static_cast<size_t>(d.height), 0);
  uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(texels.data()), nullptr, nullptr, nullptr};
  int strides[4] = {d.width * 4, 0, 0, 0};
  sws_scale(d.scaler, d.frame->data, d.frame->linesize, 0, d.frame->height, planes, strides);
  seconds = d.video.TimeOf(d.frame->best_effort_timestamp);
  av_frame_unref(d.frame);
  return true;
}

// Seeks back to the keyframe at or before time 0; if that fails, it tries a byte seek to offset 0.
// The decoder is flushed so frames buffered before the seek are not returned.
bool CFFmpegDecoder::Rewind() {
  if (!mImpl) return false;
  SOpened& d = *mImpl;
  d.draining = false;
  if (av_seek_frame(d.video.format, d.video.index, 0, AVSEEK_FLAG_BACKWARD) < 0 &&
      avformat_seek_file(d.video.format, -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE) < 0)
    return false;
  avcodec_flush_buffers(d.video.codec);
  return true;
}

// Opens a second stream over the same bytes, so the video's read position and decoder are
// untouched; the const method leaves mImpl alone. The output is interleaved 16-bit samples at
// rate, with 1..8 channels.
bool CFFmpegDecoder::DecodeAudio(int rate, int channels, std::vector<int16_t>& samples, std::string& error) const {
  samples.clear();
  if (!mImpl || !mImpl->hasAudio || rate <= 0 || channels <= 0 || channels > 8) {
    error = "no sound track";
    return false;
  }
  SStream audio;
  if (!audio.Open(mImpl->bytes, AVMEDIA_TYPE_AUDIO, error)) return false;
  AVChannelLayout outLayout;
  av_channel_layout_default(&outLayout, channels);
  AVChannelLayout inLayout;
  // A source layout with unspecified order or no channel count is replaced by the default layout
  // for its count, at least mono.
  if (audio.codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || audio.codec->ch_layout.nb_channels <= 0)
    av_channel_layout_default(&inLayout, std::max(1, audio.codec->ch_layout.nb_channels));
  else
    av_channel_layout_copy(&inLayout, &audio.codec->ch_layout);
  SwrContext* resampler = nullptr;
  int result = swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, rate, &inLayout,
                                   audio.codec->sample_fmt, audio.codec->sample_rate, 0, nullptr);
  if (result >= 0) result = swr_init(resampler);
  av_channel_layout_uninit(&inLayout);
  av_channel_layout_uninit(&outLayout);
  if (result < 0) {
    swr_free(&resampler);
    error = "cannot convert the sound (" + AvError(result) + ")";
    return false;
  }
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  bool draining = false;
  bool ok = frame && packet;
  // swr_get_out_samples bounds the samples per channel that count inputs, plus what the resampler
  // holds, can yield. The vector grows by room*channels and is then cut to what was made. With 2
  // channels, room 1024 and made 1000, it grows by 2048 and keeps 2000. Growth past
  // kMaxAudioSamples fails.
  auto convert = [&](const uint8_t** input, int count) {
    const int room = swr_get_out_samples(resampler, count);
    if (room <= 0) return true;
    const size_t at = samples.size();
    if (at + static_cast<size_t>(room) * channels > kMaxAudioSamples) return false;
    samples.resize(at + static_cast<size_t>(room) * channels);
    uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + at);
    const int made = swr_convert(resampler, &out, room, input, count);
    if (made < 0) return false;
    samples.resize(at + static_cast<size_t>(made) * channels);
    return true;
  };
  while (ok && audio.Receive(frame, packet, draining)) {
    ok = convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    av_frame_unref(frame);
  }
  // Null input with count 0 asks the resampler for the samples it still buffers.
  if (ok) ok = convert(nullptr, 0);  // what the resampler still holds
  av_frame_free(&frame);
  av_packet_free(&packet);
  swr_free(&resampler);
  // A failure or an empty result leaves samples empty.
  if (!ok || samples.empty()) {
    error = ok ? "empty sound track" : "sound track too long or broken";
    samples.clear();
    return false;
  }
  return true;
}

}  // namespace
}  // namespace zorvideo

// The entry point the loader looks up by the name kCreateVideoDecoderBackend. extern "C" and
// default visibility keep that name unmangled and exported. The caller owns the new decoder.
extern "C" __attribute__((visibility("default"))) zorvideo::IVideoDecoderBackend* LhtCreateVideoDecoderBackend() {
  return new zorvideo::CFFmpegDecoder();
}
