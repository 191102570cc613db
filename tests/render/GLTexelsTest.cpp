// When the GL device may clamp a stretched picture whose edges differ:
// every texture coordinate of the draw half a texel inside the picture
// (a picture given a border from its opposite edges, drawn inside it).
#include <gtest/gtest.h>

#include "Engine/zuzorev/DeviceGLTexels.h"

namespace {

using zuzorev::SVertex;

// Half a texel inside a picture of 50 x 100 is 0.01 across and 0.005 down.
TEST(GLTexels, CoordinatesHalfATexelInsideSampleNoFurtherEdge) {
  struct SCase {
    float u0, v0, u1, v1;
    bool inside;
  } const cases[] = {
      {0.02f, 0.01f, 0.98f, 0.99f, true},  // a one-texel border left out
      {0.01f, 0.005f, 0.99f, 0.995f, true},
      {0.0f, 0.01f, 0.98f, 0.99f, false},
      {0.02f, 0.01f, 0.98f, 1.0f, false},
      {0.02f, 0.004f, 0.98f, 0.99f, false},
  };
  for (const SCase& c : cases) {
    const SVertex v[2] = {{0, 0, 0, 0xFFFFFFFFu, c.u0, c.v0}, {1, 1, 0, 0xFFFFFFFFu, c.u1, c.v1}};
    EXPECT_EQ(zuzorev::gldevice::UvsWithinTexelCentres(v, 2, 50, 100), c.inside) << c.u0 << " " << c.v1;
  }
}

}  // namespace
