// Silhouettes on the GL device: a flat colour replaces the picture's colour
// and keeps its alpha times the flat alpha, blended over what lies under,
// in every frame (the software rasteriser changes paths after the first).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "render/RenderTestSupport.h"

namespace {

using zuzorev::SDrawState;
using zuzorev::SVertex;

class GLFlatColour : public ::testing::Test {
 protected:
  void SetUp() override {
    device = std::make_unique<rendertest::Device>(zuzorev::EDeviceKind::GL);
    if (!device->Ok()) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << device->Reason();
  }

  zuzorev::IDevice& Dev() { return *device->Render().GetDevice(); }

  // A rectangle of clip space, x0..x1 across and y0..y1 up, with the whole
  // texture on it.
  void Quad(float x0, float y0, float x1, float y1, const SDrawState& s) {
    const SVertex v[4] = {{x0, y0, 0, 0xFFFFFFFFu, 0, 0}, {x1, y0, 0, 0xFFFFFFFFu, 1, 0},
                          {x0, y1, 0, 0xFFFFFFFFu, 0, 1}, {x1, y1, 0, 0xFFFFFFFFu, 1, 1}};
    Dev().Draw(zuzorev::kPrimTriangleStrip, v, 4, nullptr, 0, s, zuzorev::SGeometryKey{});
  }

  uint32_t Centre() {
    std::vector<uint32_t> px;
    if (!Dev().ReadPixels(512, 384, 1, 1, px) || px.empty()) return 0;
    return px[0];
  }

  std::unique_ptr<rendertest::Device> device;
};

TEST_F(GLFlatColour, ReplacesTheColourAndKeepsTheAlphaInEveryFrame) {
  // Half-transparent green texels: only their alpha may show.
  const std::vector<uint32_t> halfGreen(4, 0x8000FF00u);
  const uint32_t texture = Dev().CreateTexture(2, 2, halfGreen.data());
  ASSERT_NE(texture, 0u);
  struct SCase {
    const char* what;
    uint32_t texture;  // 0: plain white
    float flatAlpha;
    uint32_t want;  // over white, orange (1, 0.5, 0)
  } const cases[] = {
      {"plain, opaque", 0, 1.0f, 0xFF8000u},
      {"plain, flat alpha 0.6", 0, 0.6f, 0xFFB266u},
      {"half-alpha texels, flat alpha 1", texture, 1.0f, 0xFFBF7Fu},
  };
  for (const SCase& c : cases) {
    for (int frame = 0; frame < 3; ++frame) {
      device->Render().Clear();
      SDrawState under;
      under.blend = zuzorev::EBlend::None;
      Quad(-1, -1, 1, 1, under);
      SDrawState flat;
      flat.texture0 = c.texture;
      flat.flatColor = true;
      const float orange[4] = {1.0f, 0.5f, 0.0f, c.flatAlpha};
      std::copy(orange, orange + 4, flat.flat);
      Quad(-0.5f, -0.5f, 0.5f, 0.5f, flat);
      const uint32_t got = Centre();
      for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((c.want >> shift) & 255), 2)
            << c.what << ", frame " << frame << ": " << std::hex << got;
      }
      Dev().Present();
    }
  }
  Dev().DeleteTexture(texture);
}

}  // namespace
