// Any bytes as a cut-scene's video file: opened, its first pictures decoded,
// rewound and decoded again, and its sound track decoded whole. Every
// picture must fill the size the decoder gives.
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/zorvideo/VideoDecoder.h"
#include "FuzzSupport.h"

namespace {

void DecodePictures(zorvideo::CVideoDecoder& decoder, int most) {
  const size_t texelCount = static_cast<size_t>(decoder.Width()) * static_cast<size_t>(decoder.Height());
  std::vector<uint32_t> texels;
  double seconds = 0.0;
  for (int i = 0; i < most && decoder.NextFrame(texels, seconds); ++i)
    if (texels.size() != texelCount) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  zorvideo::CVideoDecoder decoder;
  std::string error;
  if (!decoder.Open(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
  if (decoder.Width() <= 0 || decoder.Height() <= 0) std::abort();
  DecodePictures(decoder, 8);
  if (decoder.Rewind()) DecodePictures(decoder, 2);
  std::vector<int16_t> samples;
  if (decoder.DecodeAudio(44100, 2, samples, error) && samples.size() % 2 != 0) std::abort();
  return 0;
}
