/*
 * Keeps the rocket trail and its start on the flare gun's animated target node, but only while the
 * gun's animation is neither held nor stopped, and updates the trail on each such frame. The three
 * objects are looked up on scene start.
 */
#include "Levels/Scenes/Level_27.h"

#include "Levels/Scenes/SceneHelpers.h"
#include "Objects/MaxAnim.h"

int32_t CLevel_27::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    mTrail = FindNeededObject(L"A_raketaSled");
    mTrailStart = FindNeededObject(L"A_raketaSledStart");
    mGun = FindNeededObjectAs<CMaxAnim>(L"A_raketnica");
  }
  return 1;
}

void CLevel_27::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  if (mTrail && mTrailStart && mGun && mGun->GetPlayState() != CMaxAnim::kHeld &&
      mGun->GetPlayState() != CMaxAnim::kStopped && mGun->GetTarget()) {
    const zormath::Vec3f at = mGun->GetTarget()->GetPosition3D();
    mTrail->SetPosition3D(at);
    mTrailStart->SetPosition3D(at);
    mTrail->Update(dt, nullptr);
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}
