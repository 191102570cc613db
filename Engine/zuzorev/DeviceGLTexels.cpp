// What a draw's pixels can be told from its texels or its vertices.
#include "Engine/zuzorev/DeviceGLTexels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zuzorev::gldevice {

SAlphaKind Classify(const uint32_t* colors, size_t count, size_t stride) {
  uint32_t all = 0xFFFFFFFFu;
  bool uniform = true;
  const uint32_t first = count ? colors[0] : 0u;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t c = colors[i * stride];
    uniform = uniform && c == first;
    all &= c;
  }
  SAlphaKind k;
  k.opaque = (all >> 24) == 255;
  k.white = all == 0xFFFFFFFFu;
  k.uniform = uniform;
  k.first = first;
  return k;
}

void UnpackColor(uint32_t c, float out[4]) {
  out[0] = ((c >> 16) & 255) / 255.0f;
  out[1] = ((c >> 8) & 255) / 255.0f;
  out[2] = (c & 255) / 255.0f;
  out[3] = (c >> 24) / 255.0f;
}

uint32_t PackColor(const float c[4]) {
  auto byte = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  return byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
}

SAlphaKind ClassifyVertices(const SVertex* v, int n) {
  static_assert(sizeof(SVertex) % sizeof(uint32_t) == 0 && offsetof(SVertex, color) % sizeof(uint32_t) == 0);
  return Classify(&v[0].color, static_cast<size_t>(n), sizeof(SVertex) / sizeof(uint32_t));
}

bool EdgesWrapOntoThemselves(const uint32_t* texels, int width, int height) {
  const size_t w = static_cast<size_t>(width);
  for (size_t y = 0; y < static_cast<size_t>(height); ++y)
    if (texels[y * w] != texels[y * w + w - 1]) return false;
  return std::equal(texels, texels + w, texels + (static_cast<size_t>(height) - 1) * w);
}

STextureInfo DescribeTexels(int width, int height, const uint32_t* texels) {
  STextureInfo info{width, height, SAlphaKind{}};
  if (!texels) return info;
  info.kind = Classify(texels, static_cast<size_t>(width) * static_cast<size_t>(height), 1);
  info.edgesWrap = EdgesWrapOntoThemselves(texels, width, height);
  return info;
}

bool UvsWithinUnit(const SVertex* v, int n) {
  for (int i = 0; i < n; ++i)
    if (!(v[i].u >= 0.0f && v[i].u <= 1.0f && v[i].v >= 0.0f && v[i].v <= 1.0f)) return false;
  return true;
}

bool UvsWithinTexelCentres(const SVertex* v, int n, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const float u0 = 0.5f / static_cast<float>(width), v0 = 0.5f / static_cast<float>(height);
  for (int i = 0; i < n; ++i)
    if (!(v[i].u >= u0 && v[i].u <= 1.0f - u0 && v[i].v >= v0 && v[i].v <= 1.0f - v0)) return false;
  return true;
}

}  // namespace zuzorev::gldevice
