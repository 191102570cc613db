/*
 * Sorts a four-vertex draw by what it covers on the screen. Each vertex's w must be positive,
 * finite and alike across the four, so one projection holds for all. The projected points must
 * then sit on their bounding box's corners, one each, and the two triangles must share a diagonal.
 * A flat box is nothing, and any failed check answers triangles.
 */
#include "Engine/zuzorev/ScreenRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/zormath/Transform.h"

namespace zuzorev {

EScreenShape ScreenShape(const zormath::Mat4f& m, const SVertex* v, int vertexCount, int primitive,
                         const uint32_t* indices, int indexCount) {
  constexpr EScreenShape kOther = EScreenShape::Triangles;
  if (!v || vertexCount != 4) return kOther;
  const bool strip = primitive == kPrimTriangleStrip && (!indices || indexCount <= 0);
  const bool list = primitive == kPrimTriangleList && indices && indexCount == 6;
  if (!strip && !list) return kOther;
  if (list && !std::all_of(indices, indices + 6, [](uint32_t i) { return i < 4; })) return kOther;
  float x[4], y[4], w0 = 0;
  for (int i = 0; i < 4; ++i) {
    const float cw = v[i].x * m(0, 3) + v[i].y * m(1, 3) + v[i].z * m(2, 3) + m(3, 3);
    if (!(cw > 1e-6f) || !std::isfinite(cw)) return kOther;
    if (i == 0) w0 = cw;
    else if (std::fabs(cw - w0) > 1e-6f * w0) return kOther;
    const zormath::Vec3f p = zormath::TransformCoord(zormath::Vec3f(v[i].x, v[i].y, v[i].z), m);
    x[i] = p.x;
    y[i] = p.y;
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return kOther;
  }
  const auto [xMin, xMax] = std::minmax_element(x, x + 4);
  const auto [yMin, yMax] = std::minmax_element(y, y + 4);
  // A hundred-thousandth of the screen: far below a pixel, far above a
  // float's rounding.
  constexpr float kEps = 1e-5f;
  if (*xMax - *xMin <= kEps || *yMax - *yMin <= kEps) return EScreenShape::Nothing;
  auto onOne = [](float c, float a, float b) { return std::fabs(c - a) <= kEps || std::fabs(c - b) <= kEps; };
  int corner[4], corners = 0;
  for (int i = 0; i < 4; ++i) {
    if (!onOne(x[i], *xMin, *xMax) || !onOne(y[i], *yMin, *yMax)) return kOther;
    // Bit 0 marks x at the maximum and bit 1 marks y at the maximum, so a vertex at (xMax, yMin)
    // is corner 1.
    corner[i] = (std::fabs(x[i] - *xMin) <= kEps ? 0 : 1) + (std::fabs(y[i] - *yMin) <= kEps ? 0 : 2);
    corners |= 1 << corner[i];
  }
  // Each corner once (two vertices at one corner leave a triangle), and
  // the two triangles meet on a diagonal, or they fold over each other.
  if (corners != 0xF) return kOther;
  // Opposite corners differ in both bits (1 ^ 2 = 3), while 0 ^ 1 = 1 is a side.
  auto opposite = [&corner](uint32_t a, uint32_t b) { return (corner[a] ^ corner[b]) == 3; };
  auto shape = [](bool rectangle) { return rectangle ? EScreenShape::Rectangle : kOther; };
  // A strip's triangles (0,1,2) and (1,2,3) share vertices 1 and 2.
  if (strip) return shape(opposite(1, 2));
  const uint32_t* a = indices;
  const uint32_t* b = indices + 3;
  if (a[0] == a[1] || a[1] == a[2] || a[0] == a[2] || b[0] == b[1] || b[1] == b[2] || b[0] == b[2]) return kOther;
  uint32_t shared[3];
  int n = 0;
  for (int i = 0; i < 3; ++i)
    if (std::find(b, b + 3, a[i]) != b + 3) shared[n++] = a[i];
  return shape(n == 2 && opposite(shared[0], shared[1]));
}

}  // namespace zuzorev
