/*
 * Drives a lock of dials and of rings whose slots carry discs, all turned by dragging the pointer
 * round a circle about dial 0. A press grabs a dial not yet at zero or, while the button is held,
 * a ring: a dial follows the pointer, the central ring follows it while held, and a small ring
 * turns a third of a turn by itself. A ring, and a dial once at zero, then eases its leftover
 * fraction back to zero. RotateRing keeps the slot tables, in which the central ring shares slots
 * with the small rings; each finished return checks the solved layout, and DrawPuzzle places every
 * disc from those tables.
 */
#include "Levels/Puzzles/Level_55_MG19.h"

#include <cmath>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Levels/ObjectEntry.h"
#include "MiniGame/MiniGameMath.h"
#include "Platform/Strings.h"

namespace {

constexpr const wchar_t* kDrawEntry = L"S_SKryg3_03";
constexpr const wchar_t* kSavedEntry = L"S_Back";
using zormath::kPi;

// Angle of the point about the centre in the XZ plane; y is ignored.
float AngleAbout(const zormath::Vec3f& point, const zormath::Vec3f& centre) {
  return std::atan2(point.z - centre.z, point.x - centre.x);
}

float DistanceXZ(const zormath::Vec3f& a, const zormath::Vec3f& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

float SquaredXZ(const zormath::Vec3f& v) { return v.x * v.x + v.z * v.z; }

// Into (-pi, pi] by one turn either way.
float Wrapped(float d) {
  // Example: the pointer crosses the atan2 seam from 3.1 to -3.1, a raw difference of -6.2 that
  // becomes about 0.08, so a small move never reads as nearly a whole turn.
  if (d > kPi) return d - 2.0f * kPi;
  if (d <= -kPi) return d + 2.0f * kPi;
  return d;
}

// Moves the value toward 0 by step; true once it reached or passed 0.
bool EaseToZero(float& value, float step) {
  // Example: 0.3 with step 0.5 gives -0.2, which crossed zero and so becomes 0 with true; a value
  // already at 0 also returns true at once.
  const float before = value;
  value += before > 0.0f ? -step : step;
  if ((before > 0.0f) != (value > 0.0f) || value == 0.0f) {
    value = 0.0f;
    return true;
  }
  return false;
}

bool Hits(rovovoz::CTriangleObject3D* trigger, const zormath::Vec3f& point) {
  return trigger && trigger->PickOrthoPointY(point) != 0;
}

}  // namespace

const wchar_t* const CLevel_55_MG19::kDiscNames[kDiscs] = {L"S_SKryg1_04", L"S_SKryg1_03", L"S_SKryg1_02",
                                                           L"S_SKryg2_04", L"S_SKryg2_02", L"S_SKryg2_03",
                                                           L"S_SKryg3_02", L"S_SKryg3_03", L"S_SKryg3_04"};

CLevel_55_MG19::CLevel_55_MG19(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

CLevel_55_MG19::~CLevel_55_MG19() = default;

void CLevel_55_MG19::OnPuzzleAction(const std::wstring& name) {
  // The central knob given to the puzzle starts it too.
  if (Platform::EqualsNoCase(name, L"del_push_B55KrygCentr")) StartRunning();
}

// The story's own actions carry the skip; the puzzle only sounds solved.
void CLevel_55_MG19::OnSkip() { PlaySound(L"55_Vse_sobrano_pravilno"); }

// Reset runs first, so the layout is scrambled anew at each start; a saved value of 1, written by
// OnStart, starts the puzzle running again.
void CLevel_55_MG19::OnBackStart() {
  FindObjects();
  Reset();
  int saved = 0;
  if (GetSavedObjectIntByName(kSavedEntry, saved) && saved == 1) StartRunning();
}

void CLevel_55_MG19::OnStart() {
  SaveObjectIntByName(kSavedEntry, 1);
  FindObjects();
}

void CLevel_55_MG19::FindObjects() {
  for (int k = 0; k < kDials; ++k) {
    SLockDial& dial = mDials[k];
    dial.object = FindModel(PieceName(L"S_Kryg_%.2d", k + 1));
    if (dial.object) dial.object->SetRender2D(0);
    dial.trigger = FindTrigger(PieceName(L"T_Kryg_%.2d", k + 1));
  }
  for (int k = 0; k < kDiscs; ++k) {
    SDisc& disc = mDiscs[k];
    SetObjectParamA(kDiscNames[k], 1);
    rovovoz::CBaseGeometryObject* object = FindPiece(kDiscNames[k]);
    // The puzzle moves its discs; the scene's place is read the first time.
    if (object && object != disc.object) disc.scenePlace = object->GetPosition3D();
    disc.object = object;
    if (object) object->SetRender2D(0);
  }
  for (int r = 0; r < kRings; ++r) {
    SDiscRing& ring = mRings[r];
    ring.objects.clear();
    // Ring 0 takes T_Kryg_03 and S_Kryg_03, a small ring r its own numbered names; each ring holds
    // at most one object, which DrawPuzzle turns.
    ring.trigger = FindTrigger(r == 0 ? std::wstring(L"T_Kryg_03") : PieceName(L"T_Small_%.2d", r));
    rovovoz::CBaseGeometryObject* object = FindPiece(r == 0 ? std::wstring(L"S_Kryg_03") : PieceName(L"S_SKryg%i_01", r));
    if (!object) continue;
    ring.objects.push_back(object);
    object->SetRender2D(0);
  }
  // The drag circle is centred on dial 0 in the XZ plane; Press reads the centre again at every
  // press.
  if (mDials[0].object) {
    const zormath::Vec3f at = mDials[0].object->GetPosition3D();
    mDragCentre = zormath::Vec3f(at.x, 0.0f, at.z);
  }
}

void CLevel_55_MG19::Reset() {
  ResetWin();
  mLeftRing = 0;
  mSelectedRing = mSelectedDial = -1;
  mLastPoint = zormath::Vec3f(0.0f, 0.0f, 0.0f);
  mDragActive = 0;
  mButtonHeld = 0;
  mRingFraction = 0.0f;
  StopRunning();
  // Dial positions count modulo 9 and 0 is the solved one.
  mDials[0].position = 6;
  mDials[1].position = 3;
  for (SLockDial& dial : mDials) dial.fraction = 0.0f;
  for (int r = 0; r < kRings; ++r) {
    SDiscRing& ring = mRings[r];
    // Ring r takes discs 3r - 3 to 3r - 1 and the central ring discs 0, 3 and 6, so central slot j
    // holds the same disc (3j) as slot 0 of ring j + 1, a sharing RotateRing keeps.
    for (int j = 0; j < 3; ++j) ring.slots[j] = r == 0 ? 3 * j : 3 * r - 3 + j;
    if (!ring.objects.empty()) ring.centre = ring.objects.front()->GetPosition3D();
    const SDisc& first = mDiscs[ring.slots[0]];
    // The radius is read before Scramble, from the scene place of the disc in slot 0, so each
    // ring's discs are drawn on the circle through that place.
    ring.radius = first.object ? DistanceXZ(ring.centre, first.scenePlace) : 0.0f;
    ring.turns = 0;
  }
  for (SDisc& disc : mDiscs) disc.turn = 0;
  Scramble();
}

void CLevel_55_MG19::Scramble() {
  // Each listed ring is turned one step with RotateRing, the same turn a drag makes, so the
  // scramble is one that ring turns can undo.
  for (int r : kScramble) RotateRing(r, 1);
}

void CLevel_55_MG19::RotateRing(int r, int k) {
  if (r < 0 || r >= kRings || k < 0) return;
  SDiscRing& ring = mRings[r];
  ring.turns = (ring.turns + k) % 3;
  // Each step moves the disc in slot 0 to slot 1, slot 1 to 2 and slot 2 to 0, and adds 2 mod 3 to
  // each disc's turn; k = 2 is one step the other way. Example: ring 1 holding {0, 1, 2} becomes
  // {2, 0, 1}.
  for (int step = 0; step < k; ++step) {
    for (int slot : ring.slots) mDiscs[slot].turn = (mDiscs[slot].turn + 2) % 3;
    const int32_t old[3] = {ring.slots[0], ring.slots[1], ring.slots[2]};
    ring.slots[0] = old[2];
    ring.slots[1] = old[0];
    ring.slots[2] = old[1];
    // The shared slots are copied across so both tables name the same disc: a central turn
    // rewrites slot 0 of every small ring, a turn of ring r rewrites central slot r - 1 (disc 2 in
    // the example).
    if (r == 0)
      for (int s = 1; s < kRings; ++s) mRings[s].slots[0] = ring.slots[s - 1];
    else
      mRings[0].slots[r - 1] = ring.slots[0];
  }
}

// Central slot j is also slot 0 of ring j + 1, so the two tests together pin it to disc 3j; a
// small ring's other two slots may hold its two remaining discs in either order, and disc turns
// are not checked.
bool CLevel_55_MG19::IsSolvedLayout() const {
  for (int j = 0; j < 3; ++j) {
    if (mRings[0].slots[j] % 3 != 0) return false;
    for (int r = 1; r < kRings; ++r)
      if (mRings[r].slots[j] / 3 != r - 1) return false;
  }
  return mDials[0].position == 0 && mDials[1].position == 0;
}

void CLevel_55_MG19::CheckWin() {
  // Once solved, a second return ending in the same frame wins nothing.
  if (IsDone() || !IsSolvedLayout()) return;
  // The timer restarts so UpdatePuzzle plays the solved sound one second after the win.
  mDoneTimer = 0.0f;
  mButtonHeld = 0;
  Win();
}

void CLevel_55_MG19::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  if (!cursor) return;
  const zormath::Vec3f point = cursor->GetPosition3D(1);
  const float angleNow = AngleAbout(point, mDragCentre);
  if (!IsDone() && IsButton(0, 1)) Press(point, angleNow, cursor);
  // On release a held central ring stops dragging, so ReturnRing eases it home; the dial is let go
  // and its return speed starts from zero.
  if (mButtonHeld && IsButton(0, 4)) {
    mDialReturnSpeed = 0.0f;
    mButtonHeld = 0;
    if (mSelectedRing == 0) mDragActive = 0;
    mSelectedDial = -1;
  }
  ReturnDials(dt);
  ReturnRing(dt);
  const bool fine = mSelectedDial >= 0 || mSelectedRing == 0;
  // While a dial or the central ring is held, moves shorter than kDeadZone end the frame without
  // updating mLastPoint, so small moves add up until they pass the zone.
  if (DistanceXZ(mLastPoint, point) < kDeadZone && mButtonHeld && fine) return;
  if (mSelectedDial >= 0 && mButtonHeld) DragDial(angleNow, cursor);
  if (mButtonHeld && mSelectedRing < 0) ChooseRing(point);
  DragRing(dt, angleNow, cursor);
  if (IsDone()) {
    // True only in the one frame whose dt carries the timer past one second.
    if (mDoneTimer <= 1.0f && mDoneTimer + dt > 1.0f) PlaySound(L"55_Vse_sobrano_pravilno");
    mDoneTimer += dt;
  }
  mLastPoint = point;
}

void CLevel_55_MG19::Press(const zormath::Vec3f& point, float angleNow, rovovoz::CMouseCursor* cursor) {
  mButtonHeld = 1;
  mDragActive = 1;
  if (mDials[0].object) {
    const zormath::Vec3f at = mDials[0].object->GetPosition3D();
    mDragCentre = zormath::Vec3f(at.x, 0.0f, at.z);
  }
  // The radius is fixed at the press, and the cursor is put on that circle, at y = 0, at the
  // pointer's angle.
  mDragRadius = DistanceXZ(mDragCentre, point);
  cursor->SetPosition3D(mDragCentre + zormath::Vec3f(mDragRadius * std::cos(angleNow), 0.0f,
                                                     mDragRadius * std::sin(angleNow)),
                        1);
  PlaySound(L"55_Klikaem_1");
  // A ring still selected, for instance one still easing back, is let go when the press falls
  // outside its trigger, and grabbed again from the last pointer angle otherwise.
  if (mSelectedRing >= 0) {
    const SDiscRing& ring = mRings[mSelectedRing];
    if (ring.trigger && !Hits(ring.trigger, point))
      mLeftRing = 1;
    else
      mRingGrab = AngleAbout(mLastPoint, ring.centre);
  }
  // A dial at position 0 is fixed and cannot be grabbed; with several under the pointer the last
  // in the array wins, as the loop does not stop.
  if (mSelectedDial < 0)
    for (int k = 0; k < kDials; ++k)
      if (mDials[k].position != 0 && Hits(mDials[k].trigger, point)) {
        mSelectedDial = k;
        mDialGrab = AngleAbout(mLastPoint, mDragCentre);
      }
}

void CLevel_55_MG19::ReturnDials(float dt) {
  for (int k = 0; k < kDials; ++k) {
    SLockDial& dial = mDials[k];
    const bool dragged = k == mSelectedDial && mButtonHeld;
    // Only a released dial at position 0 eases back; elsewhere its fraction stays where the drag
    // left it. The shared speed grows by kReturnAcceleration per second, so the ease speeds up.
    if (dragged || dial.position != 0 || dial.fraction == 0.0f) continue;
    mDialReturnSpeed += kReturnAcceleration * dt;
    if (!EaseToZero(dial.fraction, mDialReturnSpeed * dt)) continue;
    mSelectedDial = -1;
    PlaySound(L"55_Disk_fiksiruetsya");
    CheckWin();
  }
}

void CLevel_55_MG19::ReturnRing(float dt) {
  if (mSelectedRing < 0) return;
  // The ring eases home once it was left, or once dragging stopped and, for the central ring, the
  // button is up; a small ring's drag ends at its first crossing, so its leftover fraction eases
  // out from kSmallRingSpeed.
  if (!mLeftRing && !(mDragActive == 0 && (!mButtonHeld || mSelectedRing != 0))) return;
  mRingReturnSpeed += kReturnAcceleration * dt;
  if (!EaseToZero(mRingFraction, mRingReturnSpeed * dt)) return;
  mSelectedRing = -1;
  mDragActive = 0;
  PlaySound(L"55_Disk_fiksiruetsya");
  CheckWin();
}

// Keeps the cursor on the press-time circle, so only the pointer's angle drives a drag.
void CLevel_55_MG19::PutOnDragCircle(float angle, rovovoz::CMouseCursor* cursor) const {
  cursor->SetPosition3D(zormath::Vec3f(RoundToNearest(mDragRadius * std::cos(angle) + mDragCentre.x), 0.0f,
                                       RoundToNearest(mDragRadius * std::sin(angle) + mDragCentre.z)),
                        1);
}

void CLevel_55_MG19::DragDial(float angleNow, rovovoz::CMouseCursor* cursor) {
  SLockDial& dial = mDials[mSelectedDial];
  const float d = Wrapped(angleNow - mDialGrab);
  PutOnDragCircle(angleNow, cursor);
  mDialGrab = angleNow;
  // A pointer turn of pi/9 moves the fraction by 1; at 1 the position steps on and the fraction
  // drops to -1. Example: position 2 with fraction 1 draws as 2(2 + 0.5)pi/9 = 5pi/9, the same as
  // position 3 with fraction -1, so the dial follows the pointer one to one.
  dial.fraction += d / kPi * 9.0f;
  while (dial.fraction >= 1.0f) {
    dial.fraction -= 2.0f;
    dial.position = (dial.position + 1) % 9;
  }
  while (dial.fraction <= -1.0f) {
    dial.fraction += 2.0f;
    dial.position = (dial.position + 8) % 9;
  }
  mDialReturnSpeed = 0.0f;
}

void CLevel_55_MG19::ChooseRing(const zormath::Vec3f& point) {
  int hits[kRings];
  int count = 0;
  for (int r = 0; r < kRings; ++r)
    if (Hits(mRings[r].trigger, point)) hits[count++] = r;
  int chosen = -1;
  // Overlapping triggers are settled only when the pointer moved; otherwise nothing is chosen this
  // frame. hits is in ring order, so ring 0, when hit, is hits[0].
  if (count == 1) {
    chosen = hits[0];
  } else if (count > 1 && !(point.x == mLastPoint.x && point.z == mLastPoint.z)) {
    const int small = hits[0] == 0 ? hits[1] : hits[0];
    chosen = small;
    if (hits[0] == 0) {
      // Between the central ring and a small one the way the pointer moves
      // decides: toward the small ring's centre takes the small ring.
      const zormath::Vec3f motion = point - mLastPoint;
      const zormath::Vec3f toSmall = mRings[small].centre - point, toCentre = mRings[0].centre - point;
      // A motion or a distance with squared length under 0.5 leaves the choice to the central
      // ring; otherwise the projections on the two unit directions decide, with a tie going to the
      // small ring.
      const float near = 0.5f;
      if (SquaredXZ(motion) < near || SquaredXZ(toSmall) < near || SquaredXZ(toCentre) < near)
        chosen = 0;
      else if ((motion.x * toSmall.x + motion.z * toSmall.z) / std::sqrt(SquaredXZ(toSmall)) <
               (motion.x * toCentre.x + motion.z * toCentre.z) / std::sqrt(SquaredXZ(toCentre)))
        chosen = 0;
    }
  }
  if (chosen < 0) return;
  mSelectedRing = chosen;
  mLeftRing = 0;
  mRingGrab = AngleAbout(mLastPoint, mRings[chosen].centre);
}

void CLevel_55_MG19::DragRing(float dt, float angleNow, rovovoz::CMouseCursor* cursor) {
  const int r = mSelectedRing;
  if (r < 0 || mLeftRing || !(mDragActive || (mButtonHeld && r == 0))) return;
  const float d = Wrapped(mRingGrab - angleNow);
  PutOnDragCircle(angleNow, cursor);
  mRingGrab = angleNow;
  if (r == 0) {
    if (!mButtonHeld) return;
    mDragActive = 0;
    // A pointer turn of pi/3 moves the fraction by 1, half a slot; mDragActive is cleared on every
    // held frame so that ReturnRing takes over on release.
    mRingFraction += d / (kPi / 3.0f);
    mRingReturnSpeed = 0.0f;
  } else {
    // A small ring turns by itself, a third of a turn, once clicked.
    mRingFraction += kSmallRingSpeed * dt;
    mRingReturnSpeed = kSmallRingSpeed;
  }
  // Crossing 1 turns the tables with k = 2 and restarts at -1, crossing -1 turns with k = 1 and
  // restarts at 1, keeping the drawn angle (2 turns/3 - fraction/3)pi continuous: turns 0 with
  // fraction 1 and turns 2 with fraction -1 both give -pi/3 modulo a turn.
  while (mRingFraction >= 1.0f) {
    mRingFraction -= 2.0f;
    RotateRing(r, 2);
    if (r != 0) mDragActive = 0;
  }
  while (mRingFraction <= -1.0f) {
    mRingFraction += 2.0f;
    RotateRing(r, 1);
    if (r != 0) mDragActive = 0;
  }
}

bool CLevel_55_MG19::DrawsEntry(const SObjectEntry& entry) const {
  return entry.mModelName == kDrawEntry && entry.mActive == 1;
}

// The disc stands on the ring's XZ circle at angle -a and is turned about Y by angle; a missing
// object is skipped.
void CLevel_55_MG19::DrawDisc(int disc, const zormath::Vec3f& centre, float radius, float a, float angle) {
  rovovoz::CBaseGeometryObject* object = mDiscs[disc].object;
  if (!object) return;
  object->SetPosition3D(centre + zormath::Vec3f(radius * std::cos(-a), 0.0f, radius * std::sin(-a)));
  object->SetAngleAxisY(angle);
  object->Render();
}

void CLevel_55_MG19::DrawPuzzle(SObjectEntry&) {
  for (int r = 0; r < kRings; ++r) {
    const SDiscRing& ring = mRings[r];
    const float angle = r == mSelectedRing
                            ? (2.0f * static_cast<float>(ring.turns) / 3.0f - mRingFraction / 3.0f) * kPi
                            : static_cast<float>(ring.turns) * 2.0f * kPi / 3.0f;
    for (rovovoz::CBaseGeometryObject* object : ring.objects) object->SetAngleAxisY(angle);
  }
  for (int k = 0; k < kDials; ++k) {
    SLockDial& dial = mDials[k];
    if (!dial.object) continue;
    dial.object->SetAngleAxisY(2.0f * (static_cast<float>(dial.position) + 0.5f * dial.fraction) * kPi / 9.0f);
    // A dial fixed at zero casts a shade; the scene draws the dial itself.
    if (k != mSelectedDial && dial.position == 0 && dial.fraction == 0.0f) dial.object->RenderShadow(0.0f, 0.0f, 0.35f);
  }
  // The selected ring's discs are drawn first, moved by the fraction, and marked so the pass below
  // does not draw a shared disc again at its resting place.
  bool drawn[kDiscs] = {};
  if (mSelectedRing >= 0) {
    const SDiscRing& ring = mRings[mSelectedRing];
    // With -a in DrawDisc, the central ring's slot 0 sits at pi/2 and a small ring's slot 0 at 0.
    const float offset = mSelectedRing == 0 ? -0.5f : 0.0f;
    for (int j = 0; j < 3; ++j) {
      const int disc = ring.slots[j];
      const float a = (offset + mRingFraction / 3.0f - 2.0f * static_cast<float>(j) / 3.0f) * kPi;
      DrawDisc(disc, ring.centre, ring.radius, a,
               -(static_cast<float>(mDiscs[disc].turn) * 2.0f / 3.0f + mRingFraction / 3.0f) * kPi);
      drawn[disc] = true;
    }
  }
  // Central slots mirror slot 0 of the small rings, so every disc sits in a small ring's slot and
  // this pass draws each disc not drawn above; slot j rests at -a = 2pi j/3.
  for (int r = 1; r < kRings; ++r) {
    const SDiscRing& ring = mRings[r];
    for (int j = 0; j < 3; ++j) {
      const int disc = ring.slots[j];
      if (drawn[disc]) continue;
      DrawDisc(disc, ring.centre, ring.radius, -2.0f * static_cast<float>(j) / 3.0f * kPi,
               static_cast<float>(mDiscs[disc].turn) * -2.0f * kPi / 3.0f);
    }
  }
}
