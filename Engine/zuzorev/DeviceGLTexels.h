#pragma once
// What a draw's pixels can be told from its texels or its vertices, worked
// out once when a texture or a kept mesh part is made.
#include <cstddef>
#include <cstdint>

#include "Engine/zuzorev/Device.h"

namespace zuzorev::gldevice {

// What a draw's pixels can be told from its texture or its vertices:
// every alpha opaque, every colour white, every colour the same.
struct SAlphaKind {
  bool opaque = false;
  bool white = false;
  bool uniform = false;  // every colour the same, `first`
  uint32_t first = 0;
};

SAlphaKind Classify(const uint32_t* colors, size_t count, size_t stride);

// A vertex colour or texel, 0xAARRGGBB, as channels of 0..1 (r, g, b, a).
void UnpackColor(uint32_t c, float out[4]);

// A colour of 0..1 channels as a vertex colour, 0xAARRGGBB.
uint32_t PackColor(const float c[4]);

SAlphaKind ClassifyVertices(const SVertex* v, int n);

// Whether a picture's first and last columns are alike, and its first
// and last rows: then sampling past an edge gives the same texels whether
// the picture repeats there or is clamped.
bool EdgesWrapOntoThemselves(const uint32_t* texels, int width, int height);

// A device texture: its size and what its texels are.
struct STextureInfo {
  int width = 0, height = 0;
  SAlphaKind kind;
  bool edgesWrap = false;  // see EdgesWrapOntoThemselves
};

STextureInfo DescribeTexels(int width, int height, const uint32_t* texels);

// Every texture coordinate of the vertices within 0..1: a draw of them
// samples past a picture's edge by less than a texel.
bool UvsWithinUnit(const SVertex* v, int n);

// Every texture coordinate of the vertices at least half a texel inside a
// width x height picture: a draw of them, filtered or not, never samples
// past the picture's edges, so it samples the same texels clamped as
// repeating (a picture given a border from its opposite edges and drawn
// inside it).
bool UvsWithinTexelCentres(const SVertex* v, int n, int width, int height);

}  // namespace zuzorev::gldevice
