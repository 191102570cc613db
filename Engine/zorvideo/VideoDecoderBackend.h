#pragma once
// What CVideoDecoder asks of the decoder behind it. FFmpeg's libraries and
// the codec libraries they bring are half the libraries the game would map
// at exec, and every symbol the others bind is looked up past them: the
// FFmpeg decoder is a module of its own (FFmpegDecoder.cpp) that
// CVideoDecoder loads when the first video is opened, so a process that
// opens none never maps them.
#include <cstdint>
#include <string>
#include <vector>

namespace zorvideo {

class IVideoDecoderBackend {
 public:
  virtual ~IVideoDecoderBackend() = default;
  // As CVideoDecoder's, which holds the bytes' owner and the opened state.
  virtual bool Open(std::string bytes, std::string& error) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual double Duration() const = 0;
  virtual double FrameRate() const = 0;
  virtual bool HasAudio() const = 0;
  virtual bool NextFrame(std::vector<uint32_t>& texels, double& seconds) = 0;
  virtual bool Rewind() = 0;
  virtual bool DecodeAudio(int rate, int channels, std::vector<int16_t>& samples, std::string& error) const = 0;
};

// The module's one entry point: a new, unopened decoder.
using CreateVideoDecoderBackendFn = IVideoDecoderBackend* (*)();
inline constexpr const char* kCreateVideoDecoderBackend = "LhtCreateVideoDecoderBackend";

}  // namespace zorvideo
