/*
 * Turns a running ride timer into the carriage's sway. Negative values are the calm pause, -2..0
 * the rise, 0..5 the sway and its fade, and past 5 a new negative pause is drawn. Each frame
 * Advance moves the timer, and UpdateTrainRide builds a view matrix from the camera animation's x
 * and z scaled by SwayFactor. It shifts every held object the opposite way so it keeps its place
 * on screen. A subclass takes its objects in TakeRideObjects, called on each "a_back_start" after
 * the camera and lists are cleared.
 */
#include "Levels/Scenes/TrainRideLevel.h"

#include <cstdio>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/GameSoundSystem.h"
#include "Levels/Scenes/SceneHelpers.h"
#include "Objects/MaxAnim.h"
#include "Platform/Random.h"

namespace {
constexpr float kRise = 2.0f;      // seconds the sway takes to build up
constexpr float kHold = 3.0f;      // at full sway
constexpr float kFallEnd = 5.0f;   // the sway has faded
constexpr float kMinPause = 7.0f;  // smooth running between sways
constexpr float kPauseSpread = 14.0f;
constexpr int kSleepers = 6;

// A RandomFloat of 0.5 gives -(7 + 7) = -14: the timer climbs 12 s to -2, where the next rise
// starts.
float NextPause() { return -(Platform::RandomFloat() * kPauseSpread + kMinPause); }
}  // namespace

CTrainRideLevel::CTrainRideLevel(EFirstPause first) {
  const float r1 = Platform::RandomFloat();
  const float r2 = Platform::RandomFloat();
  // Both numbers are drawn in either case. Example with r1 = r2 = 0.5: Scaled gives -(14)·0.5 - 2
  // = -9, Plain gives -14.
  if (first == EFirstPause::Scaled)
    mRideTimer = -(r1 * kPauseSpread + kMinPause) * r2 - kRise;
  else
    mRideTimer = -(r2 * kPauseSpread + kMinPause);
}

float CTrainRideLevel::SwayFactor(float t) {
  // Examples: t = -1 gives 0.5, t = 1 gives 1, t = 4 gives 0.5, and t = 5 or any negative below -2
  // gives 0.
  if (t >= -kRise && t < 0.0f) return (t + kRise) * 0.5f;
  if (t >= 0.0f && t < kHold) return 1.0f;
  if (t >= kHold && t < kFallEnd) return 1.0f - (t - kHold) * 0.5f;
  return 0.0f;
}

int32_t CTrainRideLevel::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    mCamera = nullptr;
    mHeld.clear();
    mSleepers.clear();
    TakeRideObjects();
  }
  OnRideAction(name);
  return 1;
}

void CTrainRideLevel::Advance(float dt) {
  // While not riding the timer stands still and no view matrix is set, so the last one stays.
  if (!IsRiding()) return;
  mRideTimer += dt;
  UpdateTrainRide(dt);
}

void CTrainRideLevel::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  Advance(dt);
  CBaseLevel::UpdateLevel(dt, cursor);
}

int32_t CTrainRideLevel::UpdateFromEpisode(float dt, rovovoz::CMouseCursor* cursor) {
  Advance(dt);
  return CBaseLevel::UpdateFromEpisode(dt, cursor);
}

void CTrainRideLevel::StartSteam() {
  rovovoz::CGameSoundSystem* sound = GetCore() ? GetCore()->GetSound() : nullptr;
  if (!sound) return;
  const int32_t state = sound->GetState(kSteamSound);
  // A paused steam counts as sounding and is not restarted.
  if (state == rovovoz::kSoundPaused || state == rovovoz::kSoundPlaying) return;
  sound->Play(kSteamSound, 0.0f, 1);
}

void CTrainRideLevel::UpdateTrainRide(float) {
  const float t = mRideTimer;
  const float f = SwayFactor(t);
  // Called on every frame of the rise; the sound's state check lets it start only once.
  if (t >= -kRise && t < 0.0f) StartSteam();
  // The factor was taken before the reset; past 5 it is already 0, so the jump to a pause moves
  // nothing.
  if (t > kFallEnd) mRideTimer = NextPause();
  zormath::Mat4f view = zormath::Mat4f::Identity();
  if (mCamera) {
    const zormath::Vec3f p = mCamera->GetAnimPosition();
    // Only the x and z translation cells are set; the camera's height is ignored.
    view(3, 0) = p.x * f;
    view(3, 2) = p.z * f;
    for (const SHeld& held : mHeld) {
      // With p.x = 10 and f = 0.5 the scene moves by +5, and the object is set to its kept x minus
      // 5, so on screen it stays put.
      held.object->SetPositionX3D(held.x - p.x * f);
      held.object->SetPositionZ3D(held.z - p.z * f);
    }
  }
  SetViewMatrix(view);
  ApplyZoomToObjects();
}

void CTrainRideLevel::TakeCamera(const wchar_t* name) { mCamera = FindNeededObjectAs<CMaxAnim>(name); }

rovovoz::CBaseGeometryObject* CTrainRideLevel::HoldStill(const wchar_t* name) {
  rovovoz::CBaseGeometryObject* object = FindNeededObject(name);
  if (object) {
    const zormath::Vec3f at = object->GetPosition3D();
    mHeld.push_back({object, at.x, at.z});
  }
  return object;
}

void CTrainRideLevel::TakeSleepers() {
  for (int i = 1; i <= kSleepers; ++i) {
    wchar_t name[16];
    // "%.2d" pads to two digits, so 1 gives "A_tychi_01".
    std::swprintf(name, sizeof name / sizeof name[0], L"A_tychi_%.2d", i);
    // A missing sleeper is still pushed (as null), so entry i-1 always belongs to sleeper i.
    mSleepers.push_back(FindNeededObject(name));
  }
}

void CTrainRideLevel::RenderCameraUnderSteam(SObjectEntry& entry) {
  if (mCamera && Platform::EqualsNoCase(entry.mModelName, L"S_kusokPar")) mCamera->Render();
  CBaseLevel::RenderObject(entry);
}
