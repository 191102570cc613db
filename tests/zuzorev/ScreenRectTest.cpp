// Which draws a software rasteriser sees as one rectangle along the pixel
// grid (and so keeps on its fast path), which as triangles, and which
// cover nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/zuzorev/ScreenRect.h"

namespace {

using zormath::Mat4f;
using zuzorev::EScreenShape;
using zuzorev::kPrimTriangleList;
using zuzorev::ScreenShape;
using zuzorev::kPrimTriangleStrip;
using zuzorev::SVertex;

// Corners of a quad in clip space, turned by `degrees` about its centre,
// in strip order (bottom-left, bottom-right, top-left, top-right).
void Quad(SVertex v[4], float degrees = 0.0f) {
  const float c = std::cos(degrees * 3.14159265f / 180.0f), s = std::sin(degrees * 3.14159265f / 180.0f);
  const float corners[4][2] = {{-0.5f, -0.25f}, {0.5f, -0.25f}, {-0.5f, 0.25f}, {0.5f, 0.25f}};
  for (int i = 0; i < 4; ++i) {
    v[i] = SVertex{};
    v[i].x = 0.1f + corners[i][0] * c - corners[i][1] * s;
    v[i].y = -0.2f + corners[i][0] * s + corners[i][1] * c;
    v[i].z = 0.5f;
  }
}

TEST(ScreenRect, TellsRectanglesAlongThePixelGridFromOtherShapes) {
  const Mat4f identity = Mat4f::Identity();
  // A perspective matrix: w grows with z, so a quad leaning back has
  // corners at different w.
  Mat4f perspective = Mat4f::Identity();
  perspective(2, 3) = 1.0f;
  perspective(3, 3) = 0.0f;
  const uint32_t twoTriangles[6] = {0, 1, 2, 2, 1, 3};
  const uint32_t sideNotDiagonal[6] = {0, 1, 2, 0, 1, 3};  // meet on the bottom edge
  const uint32_t outOfRange[6] = {0, 1, 2, 2, 1, 4};
  struct SCase {
    const char* what;
    float degrees;
    int primitive;
    const uint32_t* indices;
    int indexCount;
    bool leanBack;  // the top corners further away (through `perspective`)
    EScreenShape want;
  } const cases[] = {
      {"a strip along the grid", 0, kPrimTriangleStrip, nullptr, 0, false, EScreenShape::Rectangle},
      {"two listed triangles on a diagonal", 0, kPrimTriangleList, twoTriangles, 6, false, EScreenShape::Rectangle},
      {"a quarter turn is a rectangle again", 90, kPrimTriangleStrip, nullptr, 0, false, EScreenShape::Rectangle},
      {"turned 10 degrees", 10, kPrimTriangleStrip, nullptr, 0, false, EScreenShape::Triangles},
      {"a tenth of a degree", 0.1f, kPrimTriangleStrip, nullptr, 0, false, EScreenShape::Triangles},
      {"listed triangles meeting on a side", 0, kPrimTriangleList, sideNotDiagonal, 6, false,
       EScreenShape::Triangles},
      {"an index past the vertices", 0, kPrimTriangleList, outOfRange, 6, false, EScreenShape::Triangles},
      {"a list without indices", 0, kPrimTriangleList, nullptr, 0, false, EScreenShape::Triangles},
      {"leaning back in perspective", 0, kPrimTriangleStrip, nullptr, 0, true, EScreenShape::Triangles},
  };
  for (const SCase& c : cases) {
    SVertex v[4];
    Quad(v, c.degrees);
    if (c.leanBack) v[2].z = v[3].z = 2.0f;
    EXPECT_EQ(ScreenShape(c.leanBack ? perspective : identity, v, 4, c.primitive, c.indices, c.indexCount), c.want)
        << c.what;
  }
}

TEST(ScreenRect, FoldedMeshAndBehindTheEyeAreTrianglesFlatIsNothing) {
  const Mat4f identity = Mat4f::Identity();
  const EScreenShape triangles = EScreenShape::Triangles;
  SVertex v[6];
  Quad(v);
  // The corners in order round the edge: as a strip the two triangles
  // fold over each other.
  std::swap(v[2], v[3]);
  EXPECT_EQ(ScreenShape(identity, v, 4, kPrimTriangleStrip, nullptr, 0), triangles) << "folded";
  Quad(v);
  v[3] = v[2];  // two vertices at one corner: a triangle
  EXPECT_EQ(ScreenShape(identity, v, 4, kPrimTriangleStrip, nullptr, 0), triangles) << "a corner twice";
  Quad(v);
  v[4] = v[0];
  v[5] = v[3];
  EXPECT_EQ(ScreenShape(identity, v, 6, kPrimTriangleList, nullptr, 0), triangles) << "six vertices";
  EXPECT_EQ(ScreenShape(identity, nullptr, 4, kPrimTriangleStrip, nullptr, 0), triangles) << "no vertices";
  // A corner at or behind the eye.
  Mat4f behind = Mat4f::Identity();
  behind(3, 3) = -1.0f;
  Quad(v);
  EXPECT_EQ(ScreenShape(behind, v, 4, kPrimTriangleStrip, nullptr, 0), triangles) << "behind the eye";
  // A bar of no width (the letterbox bars when the window has the game's
  // shape), or of no height: the rasteriser draws nothing of it.
  Quad(v);
  v[1].x = v[3].x = v[0].x;
  EXPECT_EQ(ScreenShape(identity, v, 4, kPrimTriangleStrip, nullptr, 0), EScreenShape::Nothing) << "no width";
  Quad(v);
  v[2].y = v[3].y = v[0].y;
  EXPECT_EQ(ScreenShape(identity, v, 4, kPrimTriangleStrip, nullptr, 0), EScreenShape::Nothing) << "no height";
}

}  // namespace
