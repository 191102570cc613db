/*
 * Float helpers for puzzle geometry, built on plain arithmetic, std::cos, std::sin and truncation
 * toward zero.
 */
#include "MiniGame/MiniGameMath.h"

#include <cmath>
#include <cstdint>

float Vector3LengthSquared(float x, float y, float z) { return (x * x + y * y) + z * z; }

float RoundToNearest(float x) {
  const float t = static_cast<float>(static_cast<int32_t>(x));
  // For 2.7, t is 2 and 2.7 + 0.5 - 2 = 1.2 > 1, giving 3; for -2.7, t is -2 and the mirrored test
  // gives -3.
  if (x >= 0.0f) return x + 0.5f - t > 1.0f ? t + 1.0f : t;
  return x - 0.5f - t < -1.0f ? t - 1.0f : t;
}

void Vector3RotateY(zormath::Vec3f& v, float angle) {
  if (angle == 0.0f) return;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float x = v.x * c - v.z * s;
  const float z = v.x * s + v.z * c;
  v.x = x;
  v.z = z;
}
