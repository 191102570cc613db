/*
 * Runs the five-angel slider puzzle. OnBackStart finds each angel's model, shadow, trigger and
 * eyes and sets their start heights from kAngelRows. Each frame UpdatePuzzle turns the pointer
 * into mCursorPoint, and TakeInput grabs or releases angels. Drag moves the held angel and every
 * lower-ranked one by its grab offset, with StopTest clamping them at their stops. TestFixed then
 * runs the progress bars and the win, and UpdateGlow runs the hover glow. mCursorPoint is shared
 * state: PinCursor rewrites it when a stop holds the chain, so the angels that follow afterwards
 * read the pinned point. UpdateEveryFrame keeps the eyes and the dust running whatever the
 * puzzle's state.
 */
#include "Levels/Puzzles/Level_23_MG_10.h"

#include <algorithm>
#include <cmath>

#include "Engine/RerivuzoZurodo/ParticleEffect.h"
#include "Engine/rovovoz/Camera.h"
#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Game.h"
#include "Levels/ObjectEntry.h"

namespace {

// The scene entry whose drawing DrawPuzzle replaces.
constexpr const wchar_t* kDrawEntry = L"S_Angel_01";
constexpr const wchar_t* kEffectFile = L"Data\\Particles\\Back_23_MG10_02";
constexpr const wchar_t* kStopSound = L"Upiraetsya_v_ogranichitel";
constexpr const wchar_t* kFixedSound = L"Fiksirovannoe_polojenie";

// Rank decides who follows whom: dragging an angel moves every angel of the same or lower rank.
struct SAngelRow {
  int rank;
  float upperStop;
  float lowerStop;
  float startZ;
};

// Angel 1 has rank 1, so it follows every other angel. Angel 3 has rank 5, so dragging it moves
// all five.
constexpr SAngelRow kAngelRows[CLevel_23_MG_10::kAngels] = {
    {2, 309.00003f, -86.99997f, 200.0f}, {1, 207.0f, 31.0f, 100.0f},  {4, 236.0f, -155.00003f, 0.0f},
    {5, 277.0f, -156.0f, -100.0f},       {3, 61.0f, -85.0f, 0.0f},
};

// Adds the step, then clamps the result: Towards(0.9, 0.2, 0, 1) gives 1.
float Towards(float value, float step, float low, float high) { return std::clamp(value + step, low, high); }

}  // namespace

// Defined here, where CParticleEffect is complete, so that the unique_ptr member can delete it.
SAngel::SAngel() = default;
SAngel::~SAngel() = default;

// Each angel gets its own dust effect. An effect that fails to load is dropped, so every later use
// skips it. With no core, no angel gets one. Stop(0) keeps each effect quiet until the first
// knock.
CLevel_23_MG_10::CLevel_23_MG_10(const SPuzzleRules& rules) : CPuzzleLevel(rules) {
  rovovoz::CGameCore* core = GetCore();
  for (SAngel& angel : mAngels) {
    if (!core) break;
    angel.stopEffect = std::make_unique<RerivuzoZurodo::CParticleEffect>(core);
    if (!angel.stopEffect->LoadEffect(kEffectFile, 0, nullptr, 11)) {
      angel.stopEffect.reset();
      continue;
    }
    angel.stopEffect->Stop(0);
  }
}

CLevel_23_MG_10::~CLevel_23_MG_10() = default;

// A z of 57 is fixed (3 < 5). A z of 65 is not, since 5 is not below 5.
bool CLevel_23_MG_10::IsFixed(float z) { return std::fabs(kFixedZ - z) < kFixedRange; }

void CLevel_23_MG_10::OnBackStart() {
  SetObjectParamA(kDrawEntry, 1);
  mStone = FindPiece(L"S_Kusok_01");
  for (int k = 0; k < kAngels; ++k) {
    SAngel& a = mAngels[k];
    a.angel = FindPiece(PieceName(L"S_Angel_%.2d", k + 1));
    a.shadow = FindPiece(PieceName(L"S_TenAngela_%.2d", k + 1));
    a.trigger = FindTrigger(PieceName(L"TS_Angel_%.2d", k + 1));
    a.rank = kAngelRows[k].rank;
    a.upperStop = kAngelRows[k].upperStop;
    a.lowerStop = kAngelRows[k].lowerStop;
    a.glow = 0.0f;
    a.held = 0;
    for (rovovoz::CBaseGeometryObject* object : {a.angel, a.shadow, static_cast<rovovoz::CBaseGeometryObject*>(a.trigger)})
      if (object) object->SetPositionZ3D(kAngelRows[k].startZ);
    if (a.angel) a.angel->SetRender2D(0);
    if (a.shadow) a.shadow->SetRender2D(0);
    a.atUpperStop = a.fixedSounded = a.atLowerStop = 0;
    // Angel k takes eyes 2k + 2 and 2k + 3, so angel 0 takes eyes 02 and 03.
    for (int e = 0; e < 2; ++e) a.eyes[e] = FindPiece(PieceName(L"A_Glaz_%.2d", 2 * k + 2 + e));
  }
  for (int i = 0; i < kMarks; ++i) {
    mMarks[i] = FindModel(PieceName(L"S_Progress_%.2d", i + 1));
    mBars[i] = FindModel(PieceName(L"S_AlfaProgressa_%.2d", i + 1));
    if (mMarks[i]) mMarks[i]->SetPositionY3D(200.0f);
    if (mBars[i]) mBars[i]->SetPositionY3D(300.0f);
    // A full bar; TestFixed drains it while its angel stands fixed.
    mProgress[i] = 1.0f;
  }
  mAngelHeld = 0;
  RunPuzzleAction(L"a_test_del_push_B23KamenGroba");
}

// Only the angel models move. The next TestFixed finds every angel that is present at the fixed
// height and wins.
void CLevel_23_MG_10::OnSkip() {
  if (IsDone()) return;
  mAngelHeld = 0;
  for (SAngel& a : mAngels) {
    a.held = 0;
    if (a.angel) a.angel->SetPositionZ3D(kFixedZ);
  }
}

void CLevel_23_MG_10::UpdateEveryFrame(float dt, rovovoz::CMouseCursor*) {
  // The eyes shine and the dust settles whether or not the puzzle runs.
  UpdateEyes(dt);
}

void CLevel_23_MG_10::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  // With no cursor the point falls back to the origin.
  mCursorPoint = cursor ? cursor->GetPosition3D(1) : zormath::Vec3f(0.0f, 0.0f, 0.0f);
  if (!IsDone() && cursor) {
    TakeInput();
    if (mAngelHeld) Drag(cursor);
  }
  // These run even when the puzzle is done or has no cursor, so the bars and glow keep settling.
  TestFixed(dt);
  UpdateGlow(dt);
}

bool CLevel_23_MG_10::IsHit(const SAngel& angel) const {
  return angel.trigger && angel.trigger->PickOrthoPointY(mCursorPoint) != 0;
}

// Button state 1 grabs the first angel in index order whose trigger is hit. State 4 releases every
// angel.
void CLevel_23_MG_10::TakeInput() {
  if (IsButton(0, 1) && !mAngelHeld) {
    for (int k = 0; k < kAngels; ++k) {
      if (!mAngels[k].angel || !IsHit(mAngels[k])) continue;
      Select(k);
      mAngelHeld = 1;
      mAngels[k].held = 1;
      for (SAngel& a : mAngels)
        if (a.angel && a.rank <= mAngels[k].rank) a.grab = mCursorPoint - a.angel->GetPosition3D();
      break;
    }
  }
  if (IsButton(0, 4) && mAngelHeld) {
    mAngelHeld = 0;
    for (SAngel& a : mAngels) a.held = 0;
  }
}

void CLevel_23_MG_10::FollowCursor(const SAngel& angel) {
  if (angel.angel) angel.angel->SetPositionZ3D(mCursorPoint.z - angel.grab.z);
}

void CLevel_23_MG_10::Drag(rovovoz::CMouseCursor* cursor) {
  // The selected index must name an existing angel before anything moves.
  if (GetSelected() < 0 || GetSelected() >= kAngels || !mAngels[GetSelected()].angel) return;
  SAngel& held = mAngels[GetSelected()];
  FollowCursor(held);
  StopTest(held);
  // Pinning puts the pointer, x included, back on the held angel's grab point. After a clamp it
  // pulls the pointer back to the stop; otherwise it changes little.
  PinCursor(held, cursor);
  // The angels of lower rank follow; the one that would run furthest past
  // its stop is the one the chain meets first, and it alone holds the
  // chain and knocks (testing them in turn would knock angels the chain
  // never brings to their stops).
  int first = -1;
  float furthest = 0.0f;
  for (int j = 0; j < kAngels; ++j) {
    SAngel& other = mAngels[j];
    if (j == GetSelected() || !other.angel || other.rank >= held.rank) continue;
    const float z = mCursorPoint.z - other.grab.z;
    // The amount past whichever stop is nearer. For stops 31 and 207, z 220 gives 13 and z 20
    // gives 11. Inside the range the value is negative, and since furthest starts at 0 such an
    // angel is never chosen.
    const float past = std::max(z - other.upperStop, other.lowerStop - z);
    if (past > furthest) {
      furthest = past;
      first = j;
    }
    FollowCursor(other);
  }
  // The chosen follower is clamped and the cursor is pinned to its grab point. Every angel of the
  // chain, the held one included, is then placed again from that point, so the whole chain steps
  // back by the same amount.
  if (first >= 0) {
    StopTest(mAngels[first]);
    PinCursor(mAngels[first], cursor);
    for (SAngel& a : mAngels)
      if (a.rank <= held.rank) FollowCursor(a);
  }
  for (int j = 0; j < kAngels; ++j) {
    SAngel& a = mAngels[j];
    if (!a.angel) continue;
    // Re-arms the knocks of the angels that have left their stops.
    if (j != first && a.rank <= held.rank) StopTest(a);
    const zormath::Vec3f at = a.angel->GetPosition3D();
    // Trigger and shadow copy the angel's full position, so hit tests and shadows track the drag.
    if (a.trigger) a.trigger->SetPosition3D(at);
    if (a.shadow) a.shadow->SetPosition3D(at);
  }
}

// a.angel must be non-null, and Drag passes only checked angels. The at-stop flags let a knock
// play once per arrival. A flag clears only after the angel is more than 1 unit away, so jitter at
// a stop does not knock again. With a lower stop of 31: z 30 is clamped and knocks, z 31.5 keeps
// the flag, and z 32.5 clears it.
bool CLevel_23_MG_10::StopTest(SAngel& a) {
  const float z = a.angel->GetPosition3D().z;
  bool stopped = false;
  if (z < a.lowerStop) {
    a.angel->SetPositionZ3D(a.lowerStop);
    stopped = true;
    if (!a.atLowerStop) {
      a.atLowerStop = 1;
      PlaySound(kStopSound);
      StartStopEffect(a, false);
    }
  } else if (z > a.lowerStop + kStopSlack) {
    a.atLowerStop = 0;
  }
  if (z > a.upperStop) {
    a.angel->SetPositionZ3D(a.upperStop);
    stopped = true;
    if (!a.atUpperStop) {
      a.atUpperStop = 1;
      PlaySound(kStopSound);
      StartStopEffect(a, true);
    }
  } else if (z < a.upperStop - kStopSlack) {
    a.atUpperStop = 0;
  }
  return stopped;
}

// For a static model, the puff sits at the top or the bottom of its box. Otherwise it sits at the
// angel's own z. Clear followed by Start restarts the puff from nothing.
void CLevel_23_MG_10::StartStopEffect(SAngel& a, bool top) {
  if (!a.stopEffect) return;
  const zormath::Vec3f at = a.angel->GetPosition3D();
  float z = at.z;
  if (auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(a.angel)) {
    const zuzorev::SAABBox box = model->GetAABBox(1);
    z = top ? box.Max.z : box.Min.z;
  }
  a.stopEffect->Clear();
  a.stopEffect->SetPosition3D(at.x, 0.0f, z);
  a.stopEffect->Start(1);
}

void CLevel_23_MG_10::PinCursor(const SAngel& a, rovovoz::CMouseCursor* cursor) {
  const zormath::Vec3f at = a.angel->GetPosition3D();
  const zormath::Vec3f point(at.x + a.grab.x, 0.0f, at.z + a.grab.z);
  if (!gCamera || !cursor) {
    // No camera to place the pointer with: the puzzle still takes the
    // angel's grab point as the cursor's, so a stop holds the chain.
    mCursorPoint = point;
    return;
  }
  zormath::Vec3f screen;
  // World to screen on a 1024 by 768 ortho view. Reading the cursor back and converting again
  // makes mCursorPoint the place the cursor actually holds.
  gCamera->OrthoWorldToScreen(screen, point, 1024.0f, 768.0f);
  cursor->SetPosition(screen.x, screen.y, 1);
  cursor->GetPosition(screen, 1);
  zormath::Vec3f world;
  gCamera->OrthoScreenToWorld(world, screen, 1);
  world.y = 0.0f;
  mCursorPoint = world;
}

// Bars move at 2 per second, so a full bar drains in half a second while its angel stands fixed
// and refills otherwise. The fixed sound plays once per arrival. The last bar drains only while
// the whole puzzle stands solved.
void CLevel_23_MG_10::TestFixed(float dt) {
  // An angel the room lacks is left out rather than holding the puzzle
  // unsolvable; a room without any angel is never solved.
  bool all = true, any = false;
  for (int k = 0; k < kAngels; ++k) {
    SAngel& a = mAngels[k];
    any = any || a.angel != nullptr;
    const bool fixed = a.angel && IsFixed(a.angel->GetPosition3D().z);
    if (!a.angel) {
      mProgress[k] = Towards(mProgress[k], 2.0f * dt, 0.0f, 1.0f);
    } else if (fixed) {
      mProgress[k] = Towards(mProgress[k], -2.0f * dt, 0.0f, 1.0f);
      if (!a.fixedSounded) {
        a.fixedSounded = 1;
        PlaySound(kFixedSound);
      }
    } else {
      mProgress[k] = Towards(mProgress[k], 2.0f * dt, 0.0f, 1.0f);
      a.fixedSounded = 0;
      all = false;
    }
  }
  if (all && any) {
    Win();
    // Winning also lets go of any angel being dragged.
    mAngelHeld = 0;
    mProgress[kMarks - 1] = Towards(mProgress[kMarks - 1], -2.0f * dt, 0.0f, 1.0f);
  } else {
    mProgress[kMarks - 1] = Towards(mProgress[kMarks - 1], 2.0f * dt, 0.0f, 1.0f);
  }
}

void CLevel_23_MG_10::UpdateGlow(float dt) {
  for (SAngel& a : mAngels) {
    const bool lit = IsHit(a) && !IsDone();
    // At 6 per second, the glow goes from none to full in a sixth of a second.
    a.glow = Towards(a.glow, (lit ? 6.0f : -6.0f) * dt, 0.0f, 1.0f);
  }
}

void CLevel_23_MG_10::UpdateEyes(float dt) {
  // The phase is kept within one turn so that it never loses precision.
  mEyePhase = std::fmod(mEyePhase + 20.0f * dt, zormath::kTwoPi);
  mEyeAlpha = std::sin(mEyePhase);
  for (SAngel& a : mAngels) {
    for (rovovoz::CBaseGeometryObject* eye : a.eyes)
      if (eye) eye->SetAlpha(mEyeAlpha);
    // The dust effects advance here, so a puff plays out even when the puzzle is not updating.
    if (a.stopEffect) a.stopEffect->Update(dt, nullptr);
  }
}

bool CLevel_23_MG_10::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kDrawEntry; }

// The caller must pass an angel with both model and shadow. A fixed angel is drawn exactly at the
// fixed height and then put back, so the real z that the puzzle logic reads is left unchanged.
void CLevel_23_MG_10::DrawAngel(SAngel& a) {
  auto* model = dynamic_cast<rovovoz::CStaticObject3D*>(a.angel);
  if (IsFixed(a.angel->GetPosition3D().z)) {
    // Drawn settled at the height, glowing eyes and all.
    const float angelZ = a.angel->GetPosition3D().z, shadowZ = a.shadow->GetPosition3D().z;
    a.angel->SetPositionZ3D(kFixedZ);
    a.shadow->SetPositionZ3D(kFixedZ);
    a.shadow->Render();
    a.angel->Render();
    if (model) model->RenderAsOverlay(a.glow);
    // Eyes are drawn only while their angel is fixed, each of them twice.
    for (rovovoz::CBaseGeometryObject* eye : a.eyes)
      if (eye) {
        eye->Render();
        eye->Render();
      }
    a.angel->SetPositionZ3D(angelZ);
    a.shadow->SetPositionZ3D(shadowZ);
  } else {
    a.shadow->Render();
    a.angel->Render();
    if (model) model->RenderAsOverlay(a.glow);
  }
  if (a.stopEffect) a.stopEffect->Render();
}

void CLevel_23_MG_10::DrawPuzzle(SObjectEntry&) {
  zuzorev::CRenderSystem* render = GetRender();
  // Bars and marks are drawn with depth on; the angels and the stone after them are drawn with
  // depth off.
  if (render) render->SetZEnable(1);
  for (int i = 0; i < kMarks; ++i) {
    if (mBars[i]) {
      // The bar's width follows its progress value.
      mBars[i]->SetScaleX(mProgress[i]);
      mBars[i]->RenderTruncateTexture();
    }
    if (mMarks[i]) mMarks[i]->Render();
  }
  if (render) render->SetZEnable(0);
  for (int k = 0; k < kAngels; ++k) {
    // Angel 1 is left out while the puzzle is not running.
    if (k == 1 && !IsRunning()) continue;
    if (mAngels[k].angel && mAngels[k].shadow) DrawAngel(mAngels[k]);
  }
  if (mStone) mStone->Render();
}
