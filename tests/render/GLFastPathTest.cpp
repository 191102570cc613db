// The GL device's care for a software rasteriser's fast path: rectangles
// along the pixel grid go to it apart from slanted sprites and meshes, a
// picture of one colour is drawn as that colour, a plain colour comes from
// the vertices, and a stretched picture whose edges wrap onto themselves
// is clamped. None may change what a frame shows beyond the rasteriser's
// own rounding: the still bottom drawn from its kept picture still gives
// exactly the pixels of the frame drawn whole, colours stay, and a picture
// whose edges differ still repeats at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Engine/zuzorev/DeviceSkipUnchanged.h"
#include "render/RenderTestSupport.h"

namespace {

using zuzorev::SDrawState;
using zuzorev::SVertex;

class GLFastPath : public ::testing::Test {
 protected:
  void SetUp() override {
    device = std::make_unique<rendertest::Device>(zuzorev::EDeviceKind::GL);
    if (!device->Ok()) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << device->Reason();
  }

  zuzorev::IDevice& Dev() { return *device->Render().GetDevice(); }

  // A quad of clip space, x0..x1 across and y0..y1 up, turned by `turn`
  // (a shear of the top edge, so it is no longer along the grid), with the
  // whole texture on it.
  void Quad(float x0, float y0, float x1, float y1, const SDrawState& s, float turn = 0.0f,
            uint32_t color = 0xFFFFFFFFu, zuzorev::SGeometryKey key = {}) {
    const SVertex v[4] = {{x0, y0, 0, color, 0, 0}, {x1, y0 + turn, 0, color, 1, 0},
                          {x0 - turn, y1, 0, color, 0, 1}, {x1 - turn, y1 + turn, 0, color, 1, 1}};
    Dev().Draw(zuzorev::kPrimTriangleStrip, v, 4, nullptr, 0, s, key);
  }

  // Mid grey (0x80) over the whole back buffer, drawn without blending.
  void Grey() {
    SDrawState grey;
    grey.blend = zuzorev::EBlend::None;
    grey.colorMul[0] = grey.colorMul[1] = grey.colorMul[2] = 128.0f / 255.0f;
    Quad(-1, -1, 1, 1, grey);
  }

  // The top-left, middle and bottom-right pixels are `want`, within a step.
  void ExpectEverywhere(uint32_t want, const std::string& what) {
    std::vector<uint32_t> px;
    ASSERT_TRUE(Dev().ReadPixels(0, 0, 1024, 768, px));
    for (size_t p : {size_t{0}, px.size() / 2 + 512, px.size() - 1})
      for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((px[p] >> shift) & 255), static_cast<int>((want >> shift) & 255), 1)
            << what << ", pixel " << p << ": " << std::hex << px[p];
  }

  // A texture of varied colours and alphas (or opaque), `width` texels
  // across and `height` (by default `width`) down.
  uint32_t VariedTexture(int width, uint32_t seed, bool opaque = false, int height = 0) {
    if (height <= 0) height = width;
    std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
    uint32_t x = seed;
    for (uint32_t& t : texels) {
      x = x * 1664525u + 1013904223u;
      t = (x & 0xFFFFFF00u) | ((x >> 24) | 0x30u);
      t = (t << 24) | (t >> 8);  // the last byte, never below 0x30, as alpha
      if (opaque) t |= 0xFF000000u;
    }
    return Dev().CreateTexture(width, height, texels.data());
  }

  // Frames 0..frames-1 drawn whole (the still layer off), then from the
  // still layer: each must read back as drawn whole, and most must draw
  // their still bottom from the picture. `frame(i, out)` draws frame i and
  // reads its pixels back.
  void ExpectStillFramesAsWhole(zuzorev::CSkipUnchangedDevice& skip, int frames,
                                const std::function<void(int, std::vector<uint32_t>&)>& frame) {
    std::vector<std::vector<uint32_t>> whole(static_cast<size_t>(frames));
    skip.SetStillLayer(false);
    // The rasteriser takes its fast path for a program only from its second
    // frame on: both runs start after one frame.
    ASSERT_NO_FATAL_FAILURE(frame(frames - 1, whole[0]));
    for (int i = 0; i < frames; ++i) ASSERT_NO_FATAL_FAILURE(frame(i, whole[static_cast<size_t>(i)]));
    skip.SetStillLayer(true);
    std::vector<uint32_t> pixels;
    for (int i = 0; i < frames; ++i) {
      ASSERT_NO_FATAL_FAILURE(frame(i, pixels));
      const std::vector<uint32_t>& want = whole[static_cast<size_t>(i)];
      size_t differing = 0, first = 0;
      for (size_t p = 0; p < pixels.size(); ++p)
        if (pixels[p] != want[p] && differing++ == 0) first = p;
      EXPECT_EQ(differing, 0u) << "frame " << i << ": the first at " << first % 256 << "," << first / 256 << ": "
                               << std::hex << pixels[first] << " against " << want[first];
    }
    EXPECT_GE(skip.Layer().Uses(), frames / 2) << "most frames draw their still bottom from the picture";
  }

  std::unique_ptr<rendertest::Device> device;
};

// A still bottom that ends over a slanted sprite, with a changing picture
// above it in the same tiles: drawn from the kept picture (where the
// sprite is gone) the changing picture must come out as when the whole
// frame is drawn, sprite and all. Were the sprite and the rectangles handed
// over together, the rasteriser would fill those tiles one way in the
// whole frame and another over the kept picture.
TEST_F(GLFastPath, StillBottomOverASlantedSpriteGivesThePixelsOfTheWholeFrame) {
  auto* skip = dynamic_cast<zuzorev::CSkipUnchangedDevice*>(&Dev());
  ASSERT_NE(skip, nullptr);
  const uint32_t background = VariedTexture(16, 1), sprite = VariedTexture(8, 2);
  ASSERT_TRUE(background && sprite);
  constexpr int kFrames = 12;
  auto frame = [&](int i, std::vector<uint32_t>& out) {
    device->Render().Clear();
    SDrawState s;
    s.texture0 = background;
    Quad(-1, -1, 1, 1, s);
    s.texture0 = sprite;
    Quad(-0.9f, 0.5f, -0.7f, 0.8f, s, 0.05f);
    SDrawState plain;
    plain.colorMul[0] = 0.2f;
    plain.colorMul[3] = 0.5f;
    Quad(-0.95f, 0.45f, -0.6f, 0.9f, plain);
    SDrawState changing;
    changing.colorMul[0] = 0.3f;
    changing.colorMul[1] = 0.6f;
    changing.colorMul[2] = 0.9f;
    changing.colorMul[3] = 0.3f + 0.05f * i;
    Quad(-0.85f, 0.55f, -0.65f, 0.85f, changing);
    ASSERT_TRUE(Dev().ReadPixels(0, 0, 256, 128, out));
    Dev().Present();
  };
  ASSERT_NO_FATAL_FAILURE(ExpectStillFramesAsWhole(*skip, kFrames, frame));
  for (uint32_t t : {background, sprite}) Dev().DeleteTexture(t);
}

// Still quads above one that changes every frame: one beside it, sharing
// its edge, joins the picture; one reaching a pixel column into it stays
// drawn over it in order. Either way each frame gives the pixels of the
// frame drawn whole.
TEST_F(GLFastPath, StillQuadsBesideAChangingOneJoinThePictureAndOnesOverItDoNot) {
  auto* skip = dynamic_cast<zuzorev::CSkipUnchangedDevice*>(&Dev());
  ASSERT_NE(skip, nullptr);
  const uint32_t background = VariedTexture(16, 3, true), beside = VariedTexture(8, 4), over = VariedTexture(8, 5);
  ASSERT_TRUE(background && beside && over);
  // Pixel columns and rows (top-down) as clip space.
  auto qx = [](float px) { return px / 512.0f - 1.0f; };
  auto qy = [](float py) { return 1.0f - py / 384.0f; };
  constexpr int kFrames = 12;
  auto frame = [&](int i, std::vector<uint32_t>& out) {
    device->Render().Clear();
    SDrawState s;
    s.texture0 = background;
    Quad(-1, -1, 1, 1, s);
    SDrawState changing;
    changing.colorMul[0] = 0.9f;
    changing.colorMul[3] = 0.2f + 0.05f * i;
    Quad(qx(100), qy(60), qx(140), qy(20), changing);  // columns 100-139, rows 20-59
    s.texture0 = beside;
    Quad(qx(140), qy(60), qx(180), qy(20), s);  // columns 140-179
    s.texture0 = over;
    Quad(qx(60), qy(100), qx(101), qy(40), s);  // columns 60-100, rows 40-99: one column over
    ASSERT_TRUE(Dev().ReadPixels(0, 0, 256, 128, out));
    Dev().Present();
  };
  ASSERT_NO_FATAL_FAILURE(ExpectStillFramesAsWhole(*skip, kFrames, frame));
  EXPECT_EQ(skip->Layer().UsedAt(), (std::vector<size_t>{0, 1, 3})) << "the clear, the background and the quad beside";
  for (uint32_t t : {background, beside, over}) Dev().DeleteTexture(t);
}

// One colour over mid grey (0x80), from a picture whose texels are all
// that colour (stretched over the screen), from the material or from the
// vertices: alpha blended or added, whether the vertices are streamed for
// the draw or kept on the device, in every frame.
TEST_F(GLFastPath, OneColourDrawsAsThatColour) {
  struct SCase {
    const char* what;
    uint32_t texel;  // every texel of an 8 x 8 picture; 0: no picture
    uint32_t vertexColour;
    float material[4];
    zuzorev::EBlend blend;
    uint32_t want;
  } const cases[] = {
      {"a shade", 0xAA000000u, 0xFFFFFFFFu, {1, 1, 1, 0.7f}, zuzorev::EBlend::Alpha, 0x444444u},
      {"a picture, opaque, tinted", 0xFF3366CCu, 0xFFFFFFFFu, {1, 0.5f, 1, 1}, zuzorev::EBlend::Alpha, 0x3333CCu},
      {"a picture, half alpha", 0x80FF0000u, 0xFFFFFFFFu, {1, 1, 1, 1}, zuzorev::EBlend::Alpha, 0xC04040u},
      {"a picture, added", 0xFF204060u, 0xFFFFFFFFu, {1, 1, 1, 0.5f}, zuzorev::EBlend::Add, 0x90A0B0u},
      {"a material colour, half alpha", 0, 0xFFFFFFFFu, {0.2f, 0.4f, 0.6f, 0.5f}, zuzorev::EBlend::Alpha, 0x5A738Cu},
      {"a vertex colour, half alpha", 0, 0x80336699u, {1, 1, 1, 1}, zuzorev::EBlend::Alpha, 0x59738Cu},
      {"a vertex colour times a material", 0, 0xFF336699u, {1, 1, 1, 0.25f}, zuzorev::EBlend::Alpha, 0x6D7986u},
      {"a vertex colour, added", 0, 0xFF204060u, {1, 1, 1, 0.5f}, zuzorev::EBlend::Add, 0x90A0B0u},
  };
  uint64_t id = 900;
  for (const SCase& c : cases) {
    const std::vector<uint32_t> texels(64, c.texel);
    const uint32_t texture = c.texel ? Dev().CreateTexture(8, 8, texels.data()) : 0;
    ASSERT_TRUE(texture || !c.texel);
    for (bool kept : {false, true}) {
      const zuzorev::SGeometryKey key = kept ? zuzorev::SGeometryKey{++id, 1} : zuzorev::SGeometryKey{};
      for (int frame = 0; frame < 2; ++frame) {
        device->Render().Clear();
        Grey();
        SDrawState s;
        s.texture0 = texture;
        s.blend = c.blend;
        std::copy(c.material, c.material + 4, s.colorMul);
        Quad(-1, -1, 1, 1, s, 0.0f, c.vertexColour, key);
        ASSERT_NO_FATAL_FAILURE(ExpectEverywhere(
            c.want, std::string(c.what) + (kept ? ", kept" : ", streamed") + ", frame " + std::to_string(frame)));
        Dev().Present();
      }
    }
    if (texture) Dev().DeleteTexture(texture);
  }
}

// A picture stretched over the screen, sampled between texels: at the
// left edge the first column meets the last, as a repeating picture does.
// A picture whose edges wrap onto themselves may be clamped there (the
// same texels); one whose edges differ must still show the last column.
TEST_F(GLFastPath, StretchedPictureRepeatsAtEdgesThatDiffer) {
  constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;
  struct SCase {
    const char* what;
    uint32_t lastColumn;
    uint32_t wantLeft;  // the leftmost pixel, half the first and half the last column
  } const cases[] = {
      {"edges alike", kRed, 0xFF0000u},
      {"edges differ", kBlue, 0x80007Fu},
  };
  for (const SCase& c : cases) {
    std::vector<uint32_t> texels;
    for (int row = 0; row < 4; ++row) texels.insert(texels.end(), {kRed, kGreen, kGreen, c.lastColumn});
    const uint32_t texture = Dev().CreateTexture(4, 4, texels.data());
    ASSERT_NE(texture, 0u);
    for (int frame = 0; frame < 2; ++frame) {
      device->Render().Clear();
      SDrawState s;
      s.texture0 = texture;
      s.blend = zuzorev::EBlend::None;
      Quad(-1, -1, 1, 1, s);
      std::vector<uint32_t> px;
      ASSERT_TRUE(Dev().ReadPixels(0, 384, 1, 1, px));
      for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((px[0] >> shift) & 255), static_cast<int>((c.wantLeft >> shift) & 255), 2)
            << c.what << ", frame " << frame << ": " << std::hex << px[0];
      Dev().Present();
    }
    Dev().DeleteTexture(texture);
  }
}

// An opaque picture times one colour (from the material or the vertices),
// alpha blended, added or in place of what lies under, texel for pixel
// and stretched: the device draws it with the colour in the blend and the
// picture alone in the program. Drawn again with a white second stage
// (which keeps the colour in the program), every pixel must come out the
// same within the rasteriser's rounding: a step, two where the picture is
// filtered between texels (the fast path weighs texels in bytes).
TEST_F(GLFastPath, ColourInTheBlendGivesThePixelsOfTheColourInTheProgram) {
  struct SCase {
    const char* what;
    float material[4];
    uint32_t vertexColour;
    zuzorev::EBlend blend;
  } const cases[] = {
      {"at 45 %", {1, 1, 1, 0.45f}, 0xFFFFFFFFu, zuzorev::EBlend::Alpha},
      {"tinted at 60 %", {0.8f, 0.5f, 0.3f, 0.6f}, 0xFFFFFFFFu, zuzorev::EBlend::Alpha},
      {"tinted, opaque", {0.5f, 0.7f, 0.9f, 1}, 0xFFFFFFFFu, zuzorev::EBlend::Alpha},
      {"tinted, unblended", {0.3f, 0.6f, 0.9f, 0.5f}, 0xFFFFFFFFu, zuzorev::EBlend::None},
      {"tinted, added", {0.6f, 0.4f, 0.2f, 0.7f}, 0xFFFFFFFFu, zuzorev::EBlend::Add},
      {"a vertex colour at 55 %", {1, 1, 1, 1}, 0x8C4080C0u, zuzorev::EBlend::Alpha},
  };
  const uint32_t background = VariedTexture(16, 3);
  const uint32_t oneToOne = VariedTexture(1024, 4, true, 768), stretched = VariedTexture(40, 5, true, 30);
  const uint32_t whiteTexel = 0xFFFFFFFFu;
  const uint32_t white = Dev().CreateTexture(1, 1, &whiteTexel);
  ASSERT_TRUE(background && oneToOne && stretched && white);
  auto frame = [&](const SCase& c, uint32_t picture, bool second, std::vector<uint32_t>& out) {
    device->Render().Clear();
    SDrawState under;
    under.texture0 = background;
    under.blend = zuzorev::EBlend::None;
    Quad(-1, -1, 1, 1, under);
    SDrawState s;
    s.texture0 = picture;
    s.blend = c.blend;
    std::copy(c.material, c.material + 4, s.colorMul);
    if (second) {
      s.secondTex = zuzorev::ESecondTex::Modulate;
      s.texture1 = white;
    }
    Quad(-1, -1, 1, 1, s, 0.0f, c.vertexColour);
    ASSERT_TRUE(Dev().ReadPixels(0, 0, 1024, 768, out));
    Dev().Present();
  };
  for (const SCase& c : cases) {
    for (uint32_t picture : {oneToOne, stretched}) {
      const std::string what = std::string(c.what) + (picture == oneToOne ? ", texel for pixel" : ", stretched");
      const int steps = picture == oneToOne ? 1 : 2;
      std::vector<uint32_t> inBlend, inProgram;
      // The rasteriser takes its fast path for a program from its second
      // frame on.
      for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(frame(c, picture, false, inBlend));
      for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(frame(c, picture, true, inProgram));
      size_t differing = 0, first = 0;
      for (size_t p = 0; p < inBlend.size(); ++p)
        for (int shift : {16, 8, 0})
          if (std::abs(static_cast<int>((inBlend[p] >> shift) & 255) - static_cast<int>((inProgram[p] >> shift) & 255)) >
                  steps &&
              differing++ == 0)
            first = p;
      EXPECT_EQ(differing, 0u) << what << ": the first at " << first % 1024 << "," << first / 1024 << ": " << std::hex
                               << inBlend[first] << " against " << inProgram[first];
    }
  }
  for (uint32_t t : {background, oneToOne, stretched, white}) Dev().DeleteTexture(t);
}

}  // namespace
