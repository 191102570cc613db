/*
 * Runs the clamp-and-strip board. Clamps start on the grid points listed in kStartPoint. A click
 * or a move-queue signal lifts a clamp, the pointer drags it, and a second signal drops it onto a
 * free point within kInsertRadius, where it glides in. Each frame UpdatePuzzle moves the clamps,
 * lays each strip between its two end clamps, and FindConflicts flags every strip that crosses
 * another, runs over a clamp or overlaps another. The level is won once nothing is flagged and no
 * clamp is held. Drawing goes resting layer first, lifted layer second, each as shadows, strips,
 * then clamps.
 */
#include "Levels/Puzzles/Level_19_MG_07.h"

#include <cmath>

#include "Engine/RerivuzoZurodo/ParticleEffect.h"
#include "Engine/rovovoz/GUIButton.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Engine/zormath/Pi.h"
#include "Levels/ObjectEntry.h"
#include "MiniGame/MiniGameMath.h"

namespace {

constexpr const wchar_t* kBoardEntry = L"S_Back";
constexpr const wchar_t* kGuiFile = L"Data\\Level\\Back_19_MG_07_GUI.xml";
constexpr const wchar_t* kEffectFile = L"Data\\Particles\\D1KD_B19MG7";
constexpr const wchar_t* kModelFile = L"Back_19_MG7.ZORM";
constexpr const wchar_t* kTriggerFile = L"Back_19_MG7.ZORT";
using zormath::kTwoPi;
constexpr float kMarkHeight = 285.0f;

// Distance in the x-z plane only; height plays no part.
float DistanceXZ(const zormath::Vec3f& a, const zormath::Vec3f& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Open range (0.01, 0.99): a parameter at or near 0 or 1 is a segment end, so strips that merely
// share a clamp never count as crossing.
bool Inside(float t) { return t > CLevel_19_MG_07::kLow && t < CLevel_19_MG_07::kHigh; }

// Returns null when the file or mesh does not load, so each model pointer is tested before use.
template <class T>
std::unique_ptr<T> LoadPart(rovovoz::CGameCore* core, const wchar_t* file, const wchar_t* mesh, uint32_t flags) {
  auto model = std::make_unique<T>(core);
  model->LoadModel(file, mesh, flags, 0);
  if (!model->IsLoaded()) return nullptr;
  return model;
}

}  // namespace

// Each row names the two clamps, as indices into mClamps, that one strip joins; Reset copies them
// into endA and endB of both the strips and their shadows.
const int CLevel_19_MG_07::kStripEnds[kStrips][2] = {{0, 1}, {0, 2}, {0, 3}, {3, 2}, {2, 1}, {3, 6},
                                                     {1, 6}, {1, 9}, {7, 6}, {7, 10}, {4, 8}, {8, 9},
                                                     {9, 10}, {4, 5}, {5, 9}, {1, 4}, {6, 10}};
// Board point (i, j) each clamp starts on, read as point 4 * i + j; clamp 0 at (1, 2) starts on
// point 6, at x -84, z 116.
const int CLevel_19_MG_07::kStartPoint[kClamps][2] = {{1, 2}, {1, 1}, {0, 2}, {2, 0}, {1, 3}, {2, 1},
                                                      {3, 3}, {2, 3}, {3, 2}, {3, 0}, {2, 2}};
// Clamp places with no conflict, used by OnSkip; each is a board point, e.g. clamp 0 at (82, -50)
// is point (2, 1).
const float CLevel_19_MG_07::kSolvedPlace[kClamps][2] = {{82, -50},   {-84, -50}, {82, -216}, {248, -216},
                                                         {-250, 116}, {-84, 282}, {248, 116}, {82, 116},
                                                         {-84, 116},  {82, 282},  {248, 282}};

CLevel_19_MG_07::CLevel_19_MG_07(const SPuzzleRules& rules)
    : CPuzzleLevel(rules), mButtons({L"ButtonReset"}) {
  // A 4 x 4 grid with points 166 apart: x runs -250, -84, 82, 248 with i and z runs -216, -50,
  // 116, 282 with j, stored at index 4 * i + j.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      mPoints[4 * i + j].position = zormath::Vec3f(-250.0f + 166.0f * static_cast<float>(i), 0.0f,
                                                   -216.0f + 166.0f * static_cast<float>(j));
}

CLevel_19_MG_07::~CLevel_19_MG_07() = default;

int32_t CLevel_19_MG_07::LoadBack(CBaseEpisod* episod, CBaseBack* owner) {
  mButtons.Load(kGuiFile, GetCore());
  mEffect = std::make_unique<RerivuzoZurodo::CParticleEffect>();
  mEffect->SetGameCore(GetCore());
  mEffect->LoadEffect(kEffectFile, 0, nullptr, 11);
  mEffect->Start(1);
  // Only a starting place; DrawPuzzle moves the effect to each crossing mark before rendering it.
  mEffect->SetPosition3D(0.0f, 200.0f, 0.0f);
  return CBaseLevel::LoadBack(episod, owner);
}

void CLevel_19_MG_07::OnBackStart() {
  SetObjectParamA(kBoardEntry, 1);
  mBoard = FindPiece(kBoardEntry);
  MakeModels();
  // Start positions come from the board points the constructor filled in.
  for (int k = 0; k < kClamps; ++k) mClamps[k].startPosition = mPoints[4 * kStartPoint[k][0] + kStartPoint[k][1]].position;
  Reset();
  mMoveQueue.Clear();
  UpdateLevel(0.0f, nullptr);
}

void CLevel_19_MG_07::MakeModels() {
  for (SClamp& clamp : mClamps) {
    clamp.model = LoadPart<rovovoz::CStaticObject3D>(GetCore(), kModelFile, L"S_RedPoint_02", 11);
    // A second copy of the same mesh, so the shadow can stand at its own offset and height.
    clamp.shadowModel = LoadPart<rovovoz::CStaticObject3D>(GetCore(), kModelFile, L"S_RedPoint_02", 11);
    clamp.trigger = LoadPart<rovovoz::CTriangleObject3D>(GetCore(), kTriggerFile, L"T_point_01", 9);
    if (clamp.model) clamp.model->SetRender2D(0);
    if (clamp.shadowModel) clamp.shadowModel->SetRender2D(0);
  }
  for (int k = 0; k < kStrips; ++k) {
    mStrips[k].model = LoadPart<rovovoz::CStaticObject3D>(GetCore(), kModelFile, L"A_Poloska", 11);
    mShadowStrips[k].model = LoadPart<rovovoz::CStaticObject3D>(GetCore(), kModelFile, L"A_Poloska", 11);
    if (mStrips[k].model) mStrips[k].model->SetRender2D(0);
    if (rovovoz::CStaticObject3D* shadow = mShadowStrips[k].model.get()) {
      // A shadow writes no depth, so the strips drawn after it are not cut.
      static_cast<rovovoz::CBaseStaticObject*>(shadow)->SetDepthWrite(0);
      shadow->SetRender2D(0);
    }
  }
  // Only the first clamp and strip are checked; models that failed to load stay null and the draw
  // code skips them.
  if (!mClamps[0].model || !mStrips[0].model || !mClamps[0].trigger)
    zuzorev::LogWarning(L"Puzzle %s: the clamp and strip models of %s and %s did not load.", GetName().c_str(),
                        kModelFile, kTriggerFile);
}

void CLevel_19_MG_07::Reset() {
  // Lift and spin are not cleared; with held cleared, StepClamp lowers and unwinds a lifted clamp
  // over the next frames.
  mCarrying = 0;
  for (SStrip* set : {mStrips, mShadowStrips})
    for (int k = 0; k < kStrips; ++k) {
      SStrip& strip = set[k];
      strip.crossed = strip.crossing = 0;
      strip.markCount = 0;
      strip.endA = kStripEnds[k][0];
      strip.endB = kStripEnds[k][1];
    }
  for (SClamp& clamp : mClamps) {
    clamp.position = clamp.startPosition;
    clamp.glideTimer = 0.0f;
    clamp.held = 0;
  }
}

void CLevel_19_MG_07::OnSkip() {
  // Once solved, skipping changes nothing.
  if (IsDone()) return;
  Reset();
  // Clamps jump straight to their solved places, with no glide.
  for (int k = 0; k < kClamps; ++k) mClamps[k].position = zormath::Vec3f(kSolvedPlace[k][0], 0.0f, kSolvedPlace[k][1]);
}

void CLevel_19_MG_07::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  if (rovovoz::CGUIButton* reset = mButtons.Get(0)) {
    reset->Update(dt, cursor);
    // Event bit 0x01 sets the click cursor; bit 0x10 resets the board, but not after the win.
    if ((reset->GetEvent() & 0x01) && cursor) cursor->SetCursor(L"cur_click", 0);
    if ((reset->GetEvent() & 0x10) && !IsDone()) Reset();
  }
  bool signal = false;
  if (cursor) {
    // The pointer is flattened to y 0, the plane the clamp positions lie in.
    mPointer = cursor->GetPosition3D(1);
    mPointer.y = 0.0f;
    mMoveQueue.Update(dt, cursor);
    signal = GetMoveQueueSignal() != 0;
    // Both a click and a move-queue signal go to PickOrDrop, which picks up when nothing is
    // carried and drops otherwise.
    if (IsButton(0, 4) || signal) PickOrDrop();
  }
  for (SClamp& clamp : mClamps) {
    // A carried clamp follows the pointer by the offset taken at pick-up, so it does not jump
    // under the pointer; once gliding, StepClamp moves it instead.
    if (clamp.held && clamp.glideTimer <= 0.0f) {
      clamp.position.x = mPointer.x + mGrabOffset.x;
      clamp.position.z = mPointer.z + mGrabOffset.z;
    }
    // Every clamp is kept within x -260..260 and z -230..290, a little beyond the outer points at
    // x -250..248 and z -216..282.
    clamp.position.x = std::fmin(std::fmax(clamp.position.x, -260.0f), 260.0f);
    clamp.position.z = std::fmin(std::fmax(clamp.position.z, -230.0f), 290.0f);
  }
  for (SClamp& clamp : mClamps) {
    clamp.hovered = clamp.trigger && clamp.trigger->PickOrthoPointY(mPointer) != 0;
    StepClamp(clamp, dt);
    // Picking follows the clamp where it now stands.
    if (clamp.trigger) clamp.trigger->SetPosition3D(clamp.position.x, 256.0f, clamp.position.z);
  }
  if (mEffect) mEffect->Update(dt, nullptr);
  // The laid-out strips serve drawing only; FindConflicts reads the clamp positions directly.
  LayOutStrips();
  FindConflicts();
  // Gliding clamps count as held, since held stays set until the glide ends, so the win waits for
  // every clamp to land.
  bool settled = true;
  for (const SStrip& strip : mStrips) settled = settled && !strip.crossed;
  for (const SClamp& clamp : mClamps) settled = settled && !clamp.held;
  if (settled && !IsDone()) {
    // Setting mCarrying sends PickOrDrop to its drop branch, which finds no held clamp, so nothing
    // can be picked up after the win; it also keeps hover highlights off.
    mCarrying = 1;
    Win();
  }
}

void CLevel_19_MG_07::PickOrDrop() {
  if (!mCarrying) {
    for (SClamp& clamp : mClamps) {
      // A clamp still gliding into its point is not taken again.
      if (clamp.held || !clamp.trigger || !clamp.trigger->PickOrthoPointY(mPointer)) continue;
      mCarrying = 1;
      clamp.held = 1;
      // Offset from pointer to clamp; only its x and z are used while following.
      mGrabOffset = clamp.trigger->GetPosition3D() - mPointer;
      // Occupancy is worked out at pick-up with the carried clamp left out, so its own point
      // counts as free and it can be put back there.
      UpdateOccupied();
      PlaySound(L"Vytyagivaem_klemmu");
      return;
    }
    return;
  }
  for (SClamp& clamp : mClamps) {
    // Only the carried clamp that is not yet gliding can be dropped.
    if (!clamp.held || clamp.glideTimer > 0.0f) continue;
    for (SBoardPoint& point : mPoints) {
      // Points are 166 apart and the insert radius is 40, so at most one point can be in range.
      if (point.occupied || DistanceXZ(point.position, clamp.position) > kInsertRadius) continue;
      mCarrying = 0;
      clamp.target = point.position;
      clamp.from = clamp.position;
      // A glideTimer above zero marks the glide; the clamp stays held until StepClamp lands it,
      // while mCarrying clears at once so another clamp can be taken meanwhile.
      clamp.glideTimer = 0.01f;
      PlaySound(L"Vstavlyaem_klemmu");
      return;
    }
    // No free point in range: the clamp stays in hand.
    return;
  }
}

// A point is occupied when a resting clamp stands within kOccupiedRadius (5) of it or a gliding
// clamp is heading for it; the carried clamp is ignored.
void CLevel_19_MG_07::UpdateOccupied() {
  for (SBoardPoint& point : mPoints) {
    point.occupied = 0;
    for (const SClamp& clamp : mClamps) {
      // A clamp gliding in holds the point it is gliding to.
      const bool gliding = clamp.held && clamp.glideTimer > 0.0f;
      if (clamp.held && !gliding) continue;
      if (DistanceXZ(point.position, gliding ? clamp.target : clamp.position) <= kOccupiedRadius) point.occupied = 1;
    }
  }
}

void CLevel_19_MG_07::StepClamp(SClamp& clamp, float dt) {
  // The timer rises by kGlideSpeed * dt with a cosine ease from `from` to `target`; at dt 1/60 it
  // runs 0.01, 0.28, 0.54, 0.81, 1.08, and on the next call the clamp snaps to target and is
  // released.
  if (clamp.glideTimer > 0.0f) {
    if (clamp.glideTimer >= 1.0f) {
      clamp.position = clamp.target;
      clamp.held = 0;
      clamp.glideTimer = 0.0f;
    } else {
      clamp.glideTimer += kGlideSpeed * dt;
      const float e = zormath::CosineEase(clamp.glideTimer);
      clamp.position = clamp.from * (1.0f - e) + clamp.target * e;
    }
  }
  // Held, the clamp turns toward a full turn and rises toward kLiftTop; released, both run back
  // toward zero. A step can pass its limit by up to one step.
  if (clamp.held) {
    if (clamp.spin < kTwoPi) clamp.spin += kSpinSpeed * dt;
    if (clamp.lift < kLiftTop) clamp.lift += kLiftSpeed * dt;
  } else {
    if (clamp.spin > 0.0f) clamp.spin -= kSpinSpeed * dt;
    if (clamp.lift > 0.0f) clamp.lift -= kLiftSpeed * dt;
  }
}

void CLevel_19_MG_07::LayOutStrips() {
  for (int k = 0; k < kStrips; ++k) {
    const SClamp& a = mClamps[mStrips[k].endA];
    const SClamp& b = mClamps[mStrips[k].endB];
    // Sets the start, the unit direction in x-z and the length; DrawStrip scales the strip model
    // along z by that length.
    const auto place = [](SStrip& strip, const zormath::Vec3f& from, const zormath::Vec3f& to) {
      strip.position = from;
      strip.direction = zormath::Vec3f(to.x - from.x, 0.0f, to.z - from.z).Normalized();
      strip.length = DistanceXZ(from, to);
    };
    place(mStrips[k], a.position, b.position);
    // A raised clamp's shadow falls aside.
    place(mShadowStrips[k], a.position - zormath::Vec3f(a.lift, 0.0f, a.lift),
          b.position - zormath::Vec3f(b.lift, 0.0f, b.lift));
  }
}

bool CLevel_19_MG_07::SegmentsCross(const zormath::Vec3f& p1, const zormath::Vec3f& p2, const zormath::Vec3f& p3,
                                    const zormath::Vec3f& p4, zormath::Vec3f* at) {
  // ua and ub are the fractions along P1P2 and P3P4 at which the lines meet, and d is zero for
  // parallel lines. (0,0)-(2,2) against (0,2)-(2,0) gives d -8 and ua = ub = 0.5, a crossing at x
  // 1, z 1.
  const float d = (p4.z - p3.z) * (p2.x - p1.x) - (p2.z - p1.z) * (p4.x - p3.x);
  if (d == 0.0f) return false;  // parallel
  const float ua = ((p4.x - p3.x) * (p1.z - p3.z) - (p4.z - p3.z) * (p1.x - p3.x)) / d;
  const float ub = ((p2.x - p1.x) * (p1.z - p3.z) - (p2.z - p1.z) * (p1.x - p3.x)) / d;
  if (!Inside(ua) || !Inside(ub)) return false;
  // The mark sits at kMarkHeight (285), above every draw layer.
  if (at) *at = zormath::Vec3f(p1.x + ua * (p2.x - p1.x), kMarkHeight, p1.z + ua * (p2.z - p1.z));
  return true;
}

bool CLevel_19_MG_07::PointOnSegment(const zormath::Vec3f& p, const zormath::Vec3f& a, const zormath::Vec3f& b) {
  // kLow serves both as the coordinate tolerance and as the end margin; for a segment along z or
  // along x only one fraction can be formed.
  const bool upright = std::fabs(a.x - b.x) < kLow, flat = std::fabs(a.z - b.z) < kLow;
  if (upright && flat) return false;  // a segment without length holds no point
  if (upright) return std::fabs(a.x - p.x) < kLow && Inside((p.z - b.z) / (a.z - b.z));
  if (flat) return std::fabs(a.z - p.z) < kLow && Inside((p.x - b.x) / (a.x - b.x));
  // Otherwise both fractions from B toward A must agree within kLow: a (0,0), b (10,10), p (5,5)
  // gives 0.5 and 0.5, while p (5,6) gives 0.5 and 0.4 and fails.
  const float tx = (p.x - b.x) / (a.x - b.x), tz = (p.z - b.z) / (a.z - b.z);
  return Inside(tx) && Inside(tz) && std::fabs(tx - tz) < kLow;
}

void CLevel_19_MG_07::FindConflicts() {
  for (SStrip& strip : mStrips) {
    strip.crossed = strip.crossing = 0;
    strip.markCount = 0;
  }
  const auto end = [this](const SStrip& strip, bool second) -> const zormath::Vec3f& {
    return mClamps[second ? strip.endB : strip.endA].position;
  };
  for (int i = 0; i < kStrips; ++i)
    for (int j = i + 1; j < kStrips; ++j) {
      SStrip& a = mStrips[i];
      SStrip& b = mStrips[j];
      zormath::Vec3f at;
      // Ends are the live clamp positions, so the strips of a carried clamp are tested where it
      // hangs now.
      if (!SegmentsCross(end(a, false), end(a, true), end(b, false), end(b, true), &at)) continue;
      a.crossed = a.crossing = b.crossed = b.crossing = 1;
      // Only the lower-index strip keeps the mark, so each crossing gets one mark. Past kMaxMarks
      // (10) a strip is still flagged but shows no further effects.
      if (a.markCount < SStrip::kMaxMarks) a.marks[a.markCount++] = at;
    }
  // A clamp lying inside a strip, away from its ends, flags that strip; the strip's own end clamps
  // fall in the end margin and never count.
  for (SStrip& strip : mStrips)
    for (const SClamp& clamp : mClamps)
      if (PointOnSegment(clamp.position, end(strip, false), end(strip, true))) strip.crossed = 1;
  // A strip whose midpoint lies on another flags both; collinear strips give d zero in
  // SegmentsCross, so only this test catches them, and ordered pairs test each direction.
  for (SStrip& first : mStrips)
    for (SStrip& second : mStrips) {
      if (&first == &second) continue;
      const zormath::Vec3f mid = (end(second, false) + end(second, true)) * 0.5f;
      if (PointOnSegment(mid, end(first, false), end(first, true))) first.crossed = second.crossed = 1;
    }
}

// Decides whether a strip is drawn in the resting or the lifted layer.
bool CLevel_19_MG_07::HasHeldEnd(const SStrip& strip) const {
  return mClamps[strip.endA].held || mClamps[strip.endB].held;
}

// Only the board entry is claimed; DrawPuzzle draws it together with everything on it.
bool CLevel_19_MG_07::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kBoardEntry; }

void CLevel_19_MG_07::DrawStripShadow(const SStrip& shadow, float y) {
  rovovoz::CStaticObject3D* model = shadow.model.get();
  if (!model) return;
  // Set back 5 in x and z; LayOutStrips has already shifted each shadow end by its clamp's lift.
  model->SetPosition3D(shadow.position.x - 5.0f, y, shadow.position.z - 5.0f);
  model->SetDirection3D(shadow.direction);
  model->SetScaleZ(shadow.length);
  model->SetRender2D(0);
  model->RenderShadow(0.0f, 0.0f, 0.5f);
}

void CLevel_19_MG_07::DrawClampShadow(const SClamp& clamp, float y) {
  if (!clamp.shadowModel) return;
  // The same shift as a strip shadow end, lift plus 5, so clamp and strip shadows meet.
  clamp.shadowModel->SetPosition3D(clamp.position.x - (clamp.lift + 5.0f), y, clamp.position.z - (clamp.lift + 5.0f));
  clamp.shadowModel->RenderShadow(0.0f, 0.0f, 0.5f);
}

void CLevel_19_MG_07::DrawStrip(const SStrip& strip, float y) {
  rovovoz::CStaticObject3D* model = strip.model.get();
  if (!model) return;
  model->SetPosition3D(strip.position.x, y, strip.position.z);
  model->SetDirection3D(strip.direction);
  model->SetScaleZ(strip.length);
  model->Render();
  // A flagged strip gets a second pass with other shadow parameters over its normal render.
  if (strip.crossed) model->RenderShadow(0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f);
}

void CLevel_19_MG_07::DrawClamp(const SClamp& clamp, float y, bool highlight) {
  if (!clamp.model) return;
  clamp.model->SetPosition3D(clamp.position.x, y, clamp.position.z);
  clamp.model->SetDirection3D(zormath::Vec3f(std::cos(clamp.spin), 0.0f, std::sin(clamp.spin)));
  // The trigger follows the drawn clamp to this layer's height.
  if (clamp.trigger) clamp.trigger->SetPosition3D(clamp.position.x, y, clamp.position.z);
  clamp.model->Render();
  // Only the final clamp pass highlights, and never while a clamp is carried.
  if (highlight && clamp.hovered && !mCarrying) clamp.model->RenderAsOverlay(0.5f);
}

// Called for the resting parts, then the lifted ones, so lifted parts draw over resting ones.
void CLevel_19_MG_07::DrawLayers(bool held) {
  // Heights of the layers: the resting board, then what is lifted above it.
  const float stripShadowY = held ? 257.0f : 253.0f, clampShadowY = held ? 262.0f : 254.0f;
  const float stripY = held ? 258.0f : 255.0f, clampY = held ? 270.0f : 256.0f;
  for (int k = 0; k < kStrips; ++k)
    if (HasHeldEnd(mStrips[k]) == held) DrawStripShadow(mShadowStrips[k], stripShadowY);
  for (const SClamp& clamp : mClamps)
    if ((clamp.held != 0) == held) DrawClampShadow(clamp, clampShadowY);
  for (const SStrip& strip : mStrips) {
    if (HasHeldEnd(strip) != held) continue;
    DrawStrip(strip, stripY);
    if (!held) continue;
    // Both end clamps of a lifted strip are drawn again just above it (strip at 258), so its
    // resting far end shows over the strip; the held clamp is drawn once more at 270 below.
    DrawClamp(mClamps[strip.endA], 259.0f, false);
    DrawClamp(mClamps[strip.endB], 260.0f, false);
  }
  for (const SClamp& clamp : mClamps)
    if ((clamp.held != 0) == held) DrawClamp(clamp, clampY, true);
}

void CLevel_19_MG_07::DrawPuzzle(SObjectEntry&) {
  if (mBoard) mBoard->Render();
  if (rovovoz::CGUIButton* reset = mButtons.Get(0)) reset->Render();
  DrawLayers(false);
  DrawLayers(true);
  // The crossing effect is updated once a frame and drawn at every mark.
  if (!mEffect) return;
  for (const SStrip& strip : mStrips) {
    if (!strip.crossed) continue;
    for (int m = 0; m < strip.markCount; ++m) {
      // One effect object is moved to each mark and rendered there.
      mEffect->SetPosition3D(strip.marks[m]);
      mEffect->Render();
    }
  }
}
