#pragma once
// What tools/make_video.sh draws into the sample's clip: 160 x 120 pictures,
// 12 a second for two seconds, deep blue for the first second and deep red
// for the second, a yellow 24 x 24 square with its top-left corner at
// (8 + 60 t, 48).
#include <cstdint>

namespace videotest {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kFrames = 24;
constexpr double kFps = 12.0;
constexpr uint32_t kBlue = 0x2040A0;
constexpr uint32_t kRed = 0xA03020;
constexpr uint32_t kYellow = 0xF0E040;
constexpr int kSquareY = 48;
inline int SquareX(double t) { return 8 + static_cast<int>(t * 60.0); }

}  // namespace videotest
