/*
 * Walks a particle effect along a spline once the walk action comes. The action makes the
 * interpolator on first use, rewinds it and plays it forward. Each update advances it and places
 * the effect beside the path point, scaled on z to the walker's target node.
 */
#include "Levels/Scenes/Level_41.h"

#include "Levels/Scenes/SceneHelpers.h"
#include "Objects/MaxAnim.h"
#include "Objects/MultiPointsInterpolator.h"

namespace {
constexpr float kSpeed = 0.1f;    // segments a second
constexpr float kBeside = 150.0f;  // the effect walks this far to her left
}  // namespace

CLevel_41::CLevel_41() = default;
CLevel_41::~CLevel_41() = default;

int32_t CLevel_41::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (!scenes::IsAction(name, L"a_cpp_particle_granny_go_b41")) return 1;
  mRunning = 1;
  // The spline is loaded only once; later walk actions reuse it, starting from the beginning.
  if (!mPath) {
    mPath = std::make_unique<MultiPointsInterpolator>();
    mPath->LoadFromModel(L"P_spline_tyanut.ZORP", L"P_spline_tyanut", GetCore());
  }
  mPath->Rewind();
  mPath->SetSpeed(kSpeed);
  mPath->PlayForward();
  return 1;
}

void CLevel_41::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  if (mRunning && mPath) {
    mPath->Update(dt);
    if (rovovoz::CBaseGeometryObject* effect = GetObject(L"A_idet_effect")) {
      const CMaxAnim* walker = GetObjectAs<CMaxAnim>(L"A_BabulyaGo");
      if (walker && walker->GetTarget()) effect->SetScaleZ(walker->GetTarget()->GetScale().z);
      const zormath::Vec3f at = mPath->GetPosition();
      effect->SetPosition3D(at.x - kBeside, at.y, at.z);
      effect->Update(dt, nullptr);
    }
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}
