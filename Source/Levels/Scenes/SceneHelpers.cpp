#include "Levels/Scenes/SceneHelpers.h"

#include <cmath>
#include <numbers>

#include "Platform/Random.h"

namespace scenes {

int DrawIndex(int count) {
  if (count <= 0) return 0;
  const int index = static_cast<int>(static_cast<double>(Platform::Random()) / 32767.0 * count);
  return index >= count ? count - 1 : index;
}

float Ease(float x) { return (1.0f - std::cos(std::numbers::pi_v<float> * x)) * 0.5f; }

}  // namespace scenes
