// Any bytes as a point model: every point read must be finite, and a path
// run along each object's points, forward and back, never leaves finite
// positions.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/zuzorev/ModelFile.h"
#include "FuzzSupport.h"
#include "Objects/MultiPointsInterpolator.h"

namespace {
void CheckFinite(const zormath::Vec3f& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  const std::string obj(reinterpret_cast<const char*>(data), size);
  zuzorev::SModelFile model;
  std::wstring error;
  std::vector<std::wstring> warnings;
  if (!zuzorev::ParseModelFile(obj, nullptr, model, error, &warnings)) return 0;
  for (const zuzorev::SModelMesh& mesh : model.meshes) {
    for (const zormath::Vec3f& p : mesh.points) CheckFinite(p);
    MultiPointsInterpolator path;
    path.SetPoints(mesh.points);
    path.SetSpeed(3.0f);
    path.PlayPingPong();
    for (size_t step = 0; step < 2 * mesh.points.size() + 4 && step < 400; ++step) {
      path.Update(0.45f);
      CheckFinite(path.GetPosition());
    }
  }
  return 0;
}
