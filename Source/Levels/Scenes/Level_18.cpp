/*
 * Sways a kerchief about the Y axis on a sine wave on top of the shared train ride, and stops the
 * ride for good when its off action arrives.
 */
#include "Levels/Scenes/Level_18.h"

#include <cmath>

#include "Engine/zormath/Pi.h"
#include "Levels/Scenes/SceneHelpers.h"

namespace {
constexpr float kFlutterSpeed = 32.0f;
constexpr float kFlutter = zormath::kPi / 50.0f;  // 3.6 degrees either way
}  // namespace

void CLevel_18::TakeRideObjects() {
  mMoving = 1;
  mBody = FindNeededObject(L"A_Body");
  TakeCamera(L"A_Cam");
  HoldStill(L"A_derevya");
  mKerchief = FindNeededObject(L"platok");
  TakeSleepers();
  mKerchiefPhase = 0.0f;
}

void CLevel_18::OnRideAction(const std::wstring& name) {
  if (scenes::IsAction(name, L"a_MovePoezdOff_18")) mMoving = 0;
}

void CLevel_18::UpdateTrainRide(float dt) {
  CTrainRideLevel::UpdateTrainRide(dt);
  // The phase grows 32 radians a second, so one full flutter lasts about 0.2 s (2π/32).
  mKerchiefPhase += dt * kFlutterSpeed;
  if (mKerchief) mKerchief->SetAngleAxisY(std::sin(mKerchiefPhase) * kFlutter);
}
