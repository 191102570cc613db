#include "scenes/ScenesSupport.h"

#include <cstdio>

#include "Platform/Random.h"

namespace scenestest {

std::string LineExport(const std::string& node, const zormath::Vec3f& a, const zormath::Vec3f& b) {
  std::string samples;
  for (int i = 0; i <= 10; ++i) {
    const zormath::Vec3f p = a + (b + a * -1.0f) * (static_cast<float>(i) / 10.0f);
    char row[160];
    std::snprintf(row, sizeof row, "<S v=\"1 0 0 0 1 0 0 0 1 %g %g %g\"/>", p.x, p.z, p.y);  // an export gives y and z the other way round
    samples += row;
  }
  return "<MaxAnimation><SceneInfo frameRate=\"10\" ticksPerFrame=\"160\"/><Node name=\"" + node +
         "\" parentNode=\"Scene Root\"><Samples count=\"11\">" + samples + "</Samples></Node></MaxAnimation>";
}

uint32_t SeedDrawingTheLargest() {
  for (uint32_t seed = 1;; ++seed) {
    Platform::SeedRandom(seed);
    if (Platform::Random() == Platform::kRandMax) {
      Platform::SeedRandom(seed);
      return seed;
    }
  }
}

}  // namespace scenestest
