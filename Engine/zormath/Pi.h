#pragma once
// Pi for the whole program, and the cosine ease built on it. The float
// values are the float nearest pi (3.1415927f) and its exact half and
// double, so a formula written with any of the usual float spellings of pi
// gives the same bits with these; kPiD is the double for the few formulas
// that work in double.
#include <cmath>
#include <numbers>

namespace zormath {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kHalfPi = kPi / 2.0f;
inline constexpr float kTwoPi = 2.0f * kPi;
inline constexpr double kPiD = std::numbers::pi;
static_assert(kPi == 3.1415927f && kPi == 3.14159265f && kHalfPi == 1.5707964f && kTwoPi == 6.2831855f);

// Eases 0..1 in and out: (1 - cos(t pi)) / 2.
inline float CosineEase(float t) { return (1.0f - std::cos(t * kPi)) * 0.5f; }

}  // namespace zormath
