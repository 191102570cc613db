/*
 * Sets up the log yard and runs it each frame. OnBackStart fills mRecords with 18 movable logs
 * first, then 22 fixed obstacle boxes that have only a trigger. The physics works on that vector
 * through a pointer, and each box's index matches its place in the vector. Each frame, InputStep
 * handles hover, pick-up, carrying and dropping for every log, then the physics steps. The win is
 * counted only when no log is carried. The carried log is drawn last.
 */
#include "Levels/Puzzles/Level_17_MG_05.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Levels/ObjectEntry.h"

namespace {

constexpr const wchar_t* kDrawEntry = L"S_Small_01";
constexpr float kGlowSpeed = 4.0f;
using zormath::kPi;

// A board position in x and z.
struct SPlace {
  float x, z;
};

// Where the skip lays the logs: small, medium and big, 1 to 6 each.
constexpr SPlace kSolved[CLevel_17_MG_05::kLogs] = {
    {-350.0f, -134.9679f},    {-432.5f, 283.8752f},     {-429.0f, -134.8179f},    {-356.5f, 283.8456f},
    {-98.5744f, 189.9017f},   {-98.5744f, 122.7778f},   {-289.6844f, 190.7153f},  {-286.0f, 122.7778f},
    {-135.0f, 29.3848f},      {-136.0696f, -38.6194f},  {-399.2093f, 352.1060f},  {-386.0f, -202.0304f},
    {-151.4976f, 349.7824f},  {-151.4976f, 282.8449f},  {-300.1383f, 28.2991f},   {-300.0696f, -37.7009f},
    {-149.0f, -133.8109f},    {-144.0f, -200.8742f},
};

}  // namespace

CLevel_17_MG_05::CLevel_17_MG_05(const SPuzzleRules& rules) : CPuzzleLevel(rules) {
  mPhysics.SetSoundPlayer([this](const wchar_t* name) { PlaySound(name); });
}

// The drop area spans the yard. The win area is narrower: its x must be below -20.
bool CLevel_17_MG_05::InDropArea(const SLogBox& box) {
  return box.positionX > -500.0f && box.positionX < 487.0f && box.positionZ > -234.0f && box.positionZ < 380.0f;
}

bool CLevel_17_MG_05::InWinArea(const SLogBox& box) {
  return box.positionX > -500.0f && box.positionX < -20.0f && box.positionZ > -236.0f && box.positionZ < 380.0f;
}

// The order matters: indices 0 to 17 are the logs, by size and number, and 18 to 39 are the
// obstacles. OnSkip and kSolved rely on the first kLogs records being logs.
void CLevel_17_MG_05::OnBackStart() {
  SetObjectParamA(kDrawEntry, 1);
  mHeld = 0;
  mRecords.clear();
  for (const wchar_t* size : {L"Small", L"Medium", L"Big"}) {
    for (int n = 1; n <= 6; ++n) {
      SLogBox log;
      log.model = FindModel(PieceName((std::wstring(L"S_") + size + L"_%.2d").c_str(), n));
      log.trigger = FindTrigger(PieceName((std::wstring(L"TS_") + size + L"_%.2d").c_str(), n));
      log.movable = 1;
      mRecords.push_back(log);
    }
  }
  for (int n = 1; n <= kObstacles; ++n) {
    SLogBox obstacle;
    obstacle.trigger = FindTrigger(PieceName(L"T_%.2d", n));
    mRecords.push_back(obstacle);
  }
  // Each box starts where its trigger stands in the scene. Its index is what CanPlace and
  // ForgetContacts take.
  for (size_t i = 0; i < mRecords.size(); ++i) {
    SLogBox& r = mRecords[i];
    if (r.trigger) {
      const zormath::Vec3f p = r.trigger->GetPosition3D();
      r.positionX = p.x;
      r.positionZ = p.z;
    }
    if (r.model) r.model->SetRender2D(0);
    r.index = static_cast<int32_t>(i);
    r.Refresh();
  }
  // The stored step time carries over: only the board is new.
  mPhysics.ClearContacts();
  // The vector is complete before its address is handed to the physics.
  mPhysics.SetRecords(&mRecords);
  // Sounds stay off until TakeLog arms them with the first pick-up.
  mPhysics.SetSoundArmed(false);
}

void CLevel_17_MG_05::PlaceRecord(int index, float x, float z) {
  if (index < 0 || static_cast<size_t>(index) >= mRecords.size()) return;
  SLogBox& r = mRecords[static_cast<size_t>(index)];
  r.positionX = x;
  r.positionZ = z;
  r.Refresh();
}

// Lays each log at its kSolved place, with y set to 0. Every point has x below -20 and z within
// -236 to 380, so UpdatePuzzle then counts all 18 in the win area.
void CLevel_17_MG_05::OnSkip() {
  if (IsDone()) return;
  mHeld = 0;
  for (int i = 0; i < kLogs && static_cast<size_t>(i) < mRecords.size(); ++i) {
    SLogBox& log = mRecords[static_cast<size_t>(i)];
    log.state = SLogBox::kIdle;
    log.positionX = kSolved[i].x;
    log.positionY = 0.0f;
    log.positionZ = kSolved[i].z;
  }
}

// The grab offset is taken from the trigger, so the log keeps its place under the cursor. Its
// contacts are dropped so it is carried free of the others.
void CLevel_17_MG_05::TakeLog(SLogBox& log, rovovoz::CMouseCursor* cursor) {
  mPhysics.SetSoundArmed(true);
  const zormath::Vec3f at = cursor->GetPosition3D(1);
  const zormath::Vec3f p = log.trigger->GetPosition3D();
  mGrabX = at.x - p.x;
  mGrabZ = at.z - p.z;
  mHeld = 1;
  log.state = SLogBox::kHeld;
  mPhysics.ForgetContacts(log.index);
  PlaySound(L"Berem_brevno");
}

void CLevel_17_MG_05::InputStep(SLogBox& log, float dt, rovovoz::CMouseCursor* cursor) {
  if (cursor) {
    if (!mHeld) {
      // Hover and pick-up are only possible while no log is carried.
      if (IsUnderCursor(log.trigger, cursor)) {
        log.state = SLogBox::kHovered;
        cursor->SetCursor(L"cur_click", 0);
        if (IsButton(0, 4)) TakeLog(log, cursor);
      } else if (log.state == SLogBox::kHovered) {
        log.state = SLogBox::kIdle;
      }
    } else if (log.state == SLogBox::kHeld) {
      // Not in the frame that took it: that click only picked it up.
      cursor->SetCursor(L"cur_click", 0);
      if (IsButton(0, 4)) {
        // A drop needs both the physics fit test and the drop area. Otherwise the log stays held
        // and blinks.
        if (mPhysics.CanPlace(log.index) && InDropArea(log)) {
          mHeld = 0;
          log.state = SLogBox::kIdle;
        } else {
          log.blinkTime = 0.001f;
          PlaySound(L"Nepravilno_vstavlyaem_brevno");
        }
      }
    }
    // This also runs in the frame the log was taken. Velocity is zeroed each frame, so the physics
    // does not move the carried log.
    if (log.state == SLogBox::kHeld) {
      const zormath::Vec3f at = cursor->GetPosition3D(1);
      log.velocityX = log.velocityZ = 0.0f;
      log.positionX = at.x - mGrabX;
      log.positionZ = at.z - mGrabZ;
      log.Refresh();
    }
  }
  // At 4 per second, the hover glow fades in or out in 0.25 s.
  const float step = kGlowSpeed * dt;
  log.highlight = std::clamp(log.state == SLogBox::kHovered ? log.highlight + step : log.highlight - step, 0.0f, 1.0f);
  // The blink runs 0.5 s. In DrawRecord, sin(blinkTime·10π) gives five full waves, with s between
  // -0.5 and 0.5.
  if (log.blinkTime > 0.0f) {
    log.blinkTime += 2.0f * dt;
    if (log.blinkTime >= 1.0f) log.blinkTime = 0.0f;
  }
}

// Nothing moves once the puzzle is done.
void CLevel_17_MG_05::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  if (IsDone()) return;
  for (SLogBox& r : mRecords)
    if (r.movable) InputStep(r, dt, cursor);
  mPhysics.Step(dt);
  if (mHeld) return;
  const auto inPile = std::count_if(mRecords.begin(), mRecords.end(),
                                    [](const SLogBox& r) { return r.movable && InWinArea(r); });
  if (inPile == kLogs) Win();
}

bool CLevel_17_MG_05::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kDrawEntry; }

// Obstacles are never drawn. Refresh brings the box up to date before rendering.
void CLevel_17_MG_05::DrawRecord(SLogBox& log) {
  if (!log.movable) return;
  log.Refresh();
  if (!log.model) return;
  log.model->Render();
  log.model->RenderAsOverlay(log.highlight);
  const float s = 0.5f * std::sin(log.blinkTime * kPi * 10.0f);
  log.model->RenderShadow(0.0f, 0.0f, s, 1.0f, 0.0f, 0.0f, s);
}

void CLevel_17_MG_05::DrawPuzzle(SObjectEntry&) {
  SLogBox* held = nullptr;
  for (SLogBox& r : mRecords) {
    if (r.state == SLogBox::kHeld)
      held = &r;
    else
      DrawRecord(r);
  }
  if (held) DrawRecord(*held);
}
