/*
 * Animates an elevator from one static state that every instance shares. An action starts a door,
 * wall or pressure move by nudging its value just off its end. Each update carries a moving value
 * on to its far end and turns the lift pointer and gauge needle. Drawing the wall's entry also
 * places and draws both door halves, each eased from its recorded start. A hint aimed at either
 * portal goes to that portal's handle while the handle is active.
 */
#include "Levels/Scenes/Level_31.h"

#include <algorithm>
#include <cmath>

#include "Engine/zormath/Pi.h"
#include "Levels/Scenes/SceneHelpers.h"
#include "PlayerRecord.h"

CLevel_31::SElevator CLevel_31::sElevator;

namespace {
using zormath::kPi;
constexpr float kWallDrop = 1570.0f;
constexpr float kDoorSlide = 100.0f;
constexpr float kWallSpeed = 0.2f;
constexpr float kPressureSpeed = 0.5f;
// Gives 3π/2 radians of needle swing, scaled by the eased pressure.
constexpr float kNeedleTurn = 4.712389f;

// A portal entry and the handle a hint at it points to.
struct SHandle {
  const wchar_t* portalPrefix;
  const wchar_t* handle;
};
const SHandle kHandles[] = {{L"PO_B31B10", L"S_ruchka_01"}, {L"PO_B31B9", L"S_ruchka_02"}};
}  // namespace

int32_t CLevel_31::OnAction(const std::wstring& name, int mode) {
  if (mode == 1) return 1;
  SElevator& e = sElevator;
  if (scenes::IsAction(name, L"a_back_start")) {
    SetObjectParamA(L"A_stena", 1);
    mWall = FindNeededObject(L"A_stena");
    mLeftDoor = FindNeededObject(L"S_dverSleva");
    mRightDoor = FindNeededObject(L"S_dverSprava");
    mLiftPointer = FindNeededObject(L"A_strelkaLifta");
    mGaugeNeedle = FindNeededObject(L"A_strelkaManometra");
    if (mWall) e.wallStart = mWall->GetPosition3D();
    if (mLeftDoor) e.leftStart = mLeftDoor->GetPosition3D();
    if (mRightDoor) e.rightStart = mRightDoor->GetPosition3D();
    e.door = 0.0f;
    e.doorOpening = 0;
    e.wall = 1.0f;
    e.wallUp = 1;
    e.pressure = 0.0f;
    // Come through the portal from below: the lift is down and open.
    if (gCurrentPlayer.mEpisodInfo.GetObjectTaskValue(L"portal", L"B31B10") == 1) {
      e.door = 1.0f;
      e.doorOpening = 1;
      e.wall = 0.0f;
      e.wallUp = 0;
    }
  } else if (scenes::IsAction(name, L"a_b31_elevator_door_open")) {
    if (!e.doorOpening && e.door <= 0.0f) {
      e.doorOpening = 1;
      // A value strictly between 0 and 1 means moving. The nudge lets the update carry it on, and
      // clamping at 0 or 1 ends the move.
      e.door = 0.001f;
    }
  } else if (scenes::IsAction(name, L"a_b31_elevator_door_close")) {
    if (e.doorOpening && e.door >= 1.0f) {
      e.doorOpening = 0;
      e.door = 0.999f;
    }
  } else if (scenes::IsAction(name, L"a_b31_wall_move_up")) {
    if (!e.wallUp && e.wall <= 0.0f) {
      e.wallUp = 1;
      e.wall = 0.001f;
    }
  } else if (scenes::IsAction(name, L"a_b31_wall_move_down")) {
    if (e.wallUp && e.wall >= 1.0f) {
      e.wallUp = 0;
      e.wall = 0.999f;
    }
  } else if (scenes::IsAction(name, L"a_b31_apply_pressure")) {
    if (e.pressure <= 0.0f) e.pressure = 0.001f;
  }
  return 1;
}

void CLevel_31::UpdateLevel(float dt, rovovoz::CMouseCursor* cursor) {
  SElevator& e = sElevator;
  // The doors take one second end to end and the wall five seconds (speed 0.2): from 0.999, the
  // wall reaches 0 after about 5 s.
  if (e.door > 0.0f && e.door < 1.0f) e.door = std::clamp(e.door + (e.doorOpening ? dt : -dt), 0.0f, 1.0f);
  if (e.wall > 0.0f && e.wall < 1.0f)
    e.wall = std::clamp(e.wall + (e.wallUp ? kWallSpeed * dt : -kWallSpeed * dt), 0.0f, 1.0f);
  if (e.pressure > 0.0f) e.pressure = std::min(e.pressure + kPressureSpeed * dt, 1.0f);
  // The pointer is set every frame, even at rest, so it matches the stored state straight after a
  // start.
  if (mLiftPointer) mLiftPointer->SetAngleAxisY(-kPi * zormath::CosineEase(e.wall));
  if (e.pressure > 0.0f) {
    // The needle trembles 0.1 rad either way, 3.5 times a second (7π rad/s), on top of its eased
    // swing.
    e.needlePhase += dt * 7.0f * kPi;
    if (mGaugeNeedle)
      mGaugeNeedle->SetAngleAxisY(0.1f * std::sin(e.needlePhase) - kNeedleTurn * zormath::CosineEase(e.pressure));
  }
  CBaseLevel::UpdateLevel(dt, cursor);
}

int32_t CLevel_31::UpdateFromEpisode(float dt, rovovoz::CMouseCursor* cursor) {
  UpdateLevel(0.0f, nullptr);  // the pointers follow the state without advancing it
  return CBaseLevel::UpdateFromEpisode(dt, cursor);
}

void CLevel_31::RenderObject(SObjectEntry& entry) {
  if (entry.mModelName != L"A_stena") {
    CBaseLevel::RenderObject(entry);
    return;
  }
  const SElevator& e = sElevator;
  if (mWall) {
    // The wall's z lies kWallDrop times the eased wall value below its recorded start. It is
    // placed here at draw time, not in the update.
    mWall->SetPositionZ3D(e.wallStart.z - kWallDrop * zormath::CosineEase(e.wall));
    mWall->Render();
  }
  if (mLeftDoor) {
    mLeftDoor->SetPositionX3D(e.leftStart.x - kDoorSlide * zormath::CosineEase(e.door));
    mLeftDoor->Render();
  }
  if (mRightDoor) {
    mRightDoor->SetPositionX3D(e.rightStart.x + kDoorSlide * zormath::CosineEase(e.door));
    mRightDoor->Render();
  }
}

int CLevel_31::HandleFor(int index) const {
  if (!IsEntryIndex(index)) return -1;
  const SObjectEntry& entry = GetEntry(index);
  if (!entry.mObject) return -1;
  for (const SHandle& h : kHandles) {
    // rfind at position 0 tests that the model name begins with the portal prefix.
    if (entry.mModelName.rfind(h.portalPrefix, 0) != 0) continue;
    const int handle = GetObjectIndex(h.handle);
    // The first matching prefix decides. A missing or inactive handle gives -1, so the hint stays
    // on the portal itself.
    return IsEntryIndex(handle) && GetEntry(handle).mActive ? handle : -1;
  }
  return -1;
}

void CLevel_31::ShowHintAtObject(int index, rovovoz::CBaseGeometryObject* object, int slot) {
  const int handle = HandleFor(index);
  if (handle >= 0)
    CBaseLevel::ShowHintAtObject(handle, nullptr, 0);
  else
    CBaseLevel::ShowHintAtObject(index, object, slot);
}
