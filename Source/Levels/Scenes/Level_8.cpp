/*
 * Sways three plates on their own clocks and draws each one displaced by its sway until a script
 * action stops it. The start action binds each plate to its model "O_TarelkaRotate<n>_01" and
 * resets its clock. UpdateLevel turns the clock into an offset and a tilt. RenderObject applies
 * them only around the plate's own draw, so the position the scene keeps never holds the sway.
 */
#include "Levels/Scenes/Level_8.h"

#include <cmath>

#include "Levels/Scenes/SceneHelpers.h"

namespace {
const wchar_t* const kStopActions[CLevel_8::kPlates] = {L"del_mouse_B8Tarelka1", L"del_mouse_B8Tarelka2",
                                                         L"del_mouse_B8Tarelka3"};
}  // namespace

int32_t CLevel_8::OnAction(const std::wstring& name, int mode) {
  // Mode 1 answers 1 without acting on the name.
  if (mode == 1) return 1;
  if (scenes::IsAction(name, L"a_back_start")) {
    for (int i = 0; i < kPlates; ++i) {
      SPlate& plate = mPlates[static_cast<size_t>(i)];
      plate.name = L"O_TarelkaRotate" + std::to_wstring(i + 1) + L"_01";
      plate.object = FindNeededObject(plate.name);
      plate.t = 0.0f;
      plate.stopped = 0;
      SetObjectParamA(plate.name, 1);
    }
  }
  for (int i = 0; i < kPlates; ++i)
    if (scenes::IsAction(name, kStopActions[i])) mPlates[static_cast<size_t>(i)].stopped = 1;
  return 1;
}

void CLevel_8::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  for (SPlate& plate : mPlates) {
    if (plate.stopped) continue;
    plate.t += dt;
    // At t = 0 the offset is (0, 0, 1.5·sin 4), about (0, 0, -1.14); x swings ±2 and z ±1.5 at
    // different rates, so the path never simply repeats along one line.
    plate.offset = zormath::Vec3f(2.0f * std::sin(1.5f * plate.t), 0.0f, 1.5f * std::sin(2.5f * plate.t + 4.0f));
    plate.tilt = 0.01f * std::sin(2.0f * plate.t);
    // A unit vector in the x-z plane turned by the tilt (at most ±0.01 rad); a tilt of 0 gives the
    // default (0, 0, 1).
    plate.direction = zormath::Vec3f(std::sin(plate.tilt), 0.0f, std::cos(plate.tilt));
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}

void CLevel_8::RenderObject(SObjectEntry& entry) {
  for (SPlate& plate : mPlates) {
    // Before the start action names are empty, so no entry matches a plate and every entry goes to
    // the base draw.
    if (plate.name.empty() || entry.mModelName != plate.name) continue;
    if (!plate.object) return;
    if (plate.stopped) {
      plate.object->SetPosition3D(plate.parked);
      return;
    }
    // Drawn shifted by the sway, then put back where the scene keeps it.
    plate.object->SetRender2D(0);
    plate.object->SetDirection3D(plate.direction);
    // Read fresh each draw, so moves the scene makes to the object are kept under the sway.
    plate.base = plate.object->GetPosition3D();
    plate.object->SetPosition3D(plate.base + plate.offset);
    plate.object->Render();
    plate.object->SetPosition3D(plate.base);
    return;
  }
  CBaseLevel::RenderObject(entry);
}
