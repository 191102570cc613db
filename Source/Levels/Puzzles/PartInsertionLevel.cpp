/*
 * Runs the nine-part puzzle from a class-supplied entry name and fit table. OnBackStart finds each
 * part's objects and places; each frame, hover, clicks and glides move the parts, and DrawPuzzle
 * draws them under that entry. A working copy of the table decides which parts may fit. Fitting a
 * part disables its rules and enables the rules of the parts they name as next.
 */
#include "Levels/Puzzles/PartInsertionLevel.h"

#include <cmath>
#include <utility>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Levels/ObjectEntry.h"
#include "MiniGame/MiniGameMath.h"

// Only the pointers are kept, and Reset copies the table again on every back start.
CPartInsertionLevel::CPartInsertionLevel(const SPuzzleRules& rules, const wchar_t* ownEntry,
                                         const SFitRule* fitRules, size_t fitRuleCount)
    : CPuzzleLevel(rules), mOwnEntry(ownEntry), mFitTable(fitRules), mFitTableSize(fitRuleCount) {}

void CPartInsertionLevel::OnBackStart() {
  SetObjectParamA(mOwnEntry, 1);
  for (int i = 0; i < kParts; ++i) {
    SInsertPart& part = mParts[i];
    // Names count from 01, so part 0 looks for K_B_01.
    part.K_B = FindModel(PieceName(L"K_B_%.2d", i + 1));
    part.K_C = FindPiece(PieceName(L"K_C_%.2d", i + 1));
    part.TK_B = FindTrigger(PieceName(L"TK_B_%.2d", i + 1));
    part.K_Sel = FindPiece(PieceName(L"K_Sel_%.2d", i + 1));
    part.K_F = FindPiece(PieceName(L"K_F_%.2d", i + 1));
    mDrawOrder[i] = i;
  }
  SortDrawOrder();
  for (SInsertPart& part : mParts) {
    // Start places come from the loose models and fit places from the carried models, read before
    // Reset moves anything.
    if (part.K_B) part.startPlace = part.K_B->GetPosition3D();
    if (part.K_C) part.fitPlace = part.K_C->GetPosition3D();
  }
  Reset();
}

void CPartInsertionLevel::SortDrawOrder() {
  // Lowest loose model first, so the higher ones are drawn over it; a part
  // without its loose model keeps its place.
  const auto height = [this](int i) { return mParts[i].K_B->GetPosition3D().y; };
  // Eight passes of adjacent swaps sort nine entries when every part has its loose model.
  for (int pass = 0; pass < kParts - 1; ++pass)
    for (int k = 0; k + 1 < kParts; ++k) {
      const int a = mDrawOrder[k], b = mDrawOrder[k + 1];
      if (mParts[a].K_B && mParts[b].K_B && height(a) > height(b)) std::swap(mDrawOrder[k], mDrawOrder[k + 1]);
    }
}

// Parts jump back to their start places without a glide. The fitted count and the rule copy are
// restored, so earlier progress is dropped.
void CPartInsertionLevel::Reset() {
  mHolding = 0;
  mFittedCount = 0;
  mAnyHovered = 0;
  for (SInsertPart& part : mParts) {
    part.current = part.startPlace;
    part.state = kLoose;
    part.glideTimer = 0.0f;
    part.held = 0;
    part.hovered = 0;
  }
  mFitRules.assign(mFitTable, mFitTable + mFitTableSize);
}

// Unless the rules end at once, the win then comes from UpdatePuzzle seeing the fitted count reach
// nine.
void CPartInsertionLevel::OnSkip() {
  if (IsDone()) return;
  for (SInsertPart& part : mParts) {
    // A part on the pointer is let go, so that nothing follows the pointer
    // or falls once the puzzle is solved.
    part.held = 0;
    if (part.state == kFitted) continue;
    ++mFittedCount;
    part.state = kFitted;
    GlideTo(part, part.fitPlace);
  }
  mHolding = 0;
}

bool CPartInsertionLevel::MayFit(int part) const {
  for (const SFitRule& rule : mFitRules)
    if (rule.part == part && rule.enabled) return true;
  return false;
}

void CPartInsertionLevel::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  if (cursor) {
    // The pointer is flattened to y 0, so only x and z move a held part.
    mPointer = cursor->GetPosition3D(1);
    mPointer.y = 0.0f;
    // Uses the hover flag left by the previous frame, since Hover runs after this.
    if (mAnyHovered) cursor->SetCursor(L"cur_click", 0);
    // While a part is held, the hover flags stay as they were.
    if (!mHolding) Hover(cursor);
    Clicks();
    const int held = FirstHeld();
    if (held >= 0) {
      mParts[held].current.x = mPointer.x;
      mParts[held].current.z = mPointer.z;
    }
  }
  for (SInsertPart& part : mParts) {
    StepGlide(part, dt);
    if (part.K_B) part.K_B->SetPosition3D(part.current);
    if (part.K_C) part.K_C->SetPosition3D(part.current);
  }
  if (!IsDone() && mFittedCount == kParts) {
    Win();
    mHolding = 1;
  }
}

void CPartInsertionLevel::Hover(rovovoz::CMouseCursor* cursor) {
  mAnyHovered = 0;
  for (SInsertPart& part : mParts) part.hovered = 0;
  // Scans from the top of the draw order, so the highest overlapping part wins and at most one is
  // hovered.
  for (int k = kParts - 1; k >= 0; --k) {
    SInsertPart& part = mParts[mDrawOrder[k]];
    if (!IsUnderCursor(part.TK_B, cursor)) continue;
    part.hovered = 1;
    mAnyHovered = 1;
    break;
  }
}

int CPartInsertionLevel::FirstHeld() const {
  for (int i = 0; i < kParts; ++i)
    if (mParts[i].held) return i;
  return -1;
}

void CPartInsertionLevel::Clicks() {
  const int held = FirstHeld();
  // Button 1 returns a held part to its start. Button 0 drops a held part, or else picks up the
  // hovered loose part.
  if (IsButton(1, 1) && held >= 0) {
    SInsertPart& part = mParts[held];
    PlaySound(L"Detal_Padaet");
    part.held = 0;
    mHolding = 0;
    part.state = kLoose;
    GlideTo(part, part.startPlace);
    return;
  }
  if (!IsButton(0, 1)) return;
  if (held >= 0) {
    Drop(mParts[held], held);
    return;
  }
  for (SInsertPart& part : mParts) {
    if (!part.hovered || part.state != kLoose) continue;
    PlaySound(L"Detal_Berem");
    part.held = 1;
    mHolding = 1;
    part.state = kCarried;
    return;
  }
}

void CPartInsertionLevel::Drop(SInsertPart& part, int number) {
  part.held = 0;
  mHolding = 0;
  const float dx = part.current.x - part.fitPlace.x, dz = part.current.z - part.fitPlace.z;
  // The distance is measured in the x-z plane. For example, dx 30 and dz 40 give 50, inside the
  // radius of 60, so the part fits if MayFit allows it.
  if (std::sqrt(dx * dx + dz * dz) >= kFitRadius) {
    PlaySound(L"Detal_Padaet");
    part.state = kLoose;
    GlideTo(part, part.startPlace);
  } else if (MayFit(number)) {
    ++mFittedCount;
    part.state = kFitted;
    GlideTo(part, part.fitPlace);
    PlaySound(L"Detal_Vstavlyaem");
    Fit(number);
  } else {
    // Near its place but not allowed yet: back without a word.
    part.state = kLoose;
    GlideTo(part, part.startPlace);
  }
}

void CPartInsertionLevel::Fit(int number) {
  // Matching rule indices are gathered first. Each one then enables every rule whose part is its
  // next, and is disabled itself; for example, fitting part 0 under a rule from 0 to 3 opens part
  // 3.
  std::vector<size_t> opening;
  for (size_t r = 0; r < mFitRules.size(); ++r)
    if (mFitRules[r].part == number) opening.push_back(r);
  for (size_t r : opening) {
    for (SFitRule& rule : mFitRules)
      if (rule.part == mFitRules[r].next) rule.enabled = 1;
    mFitRules[r].enabled = 0;
  }
}

void CPartInsertionLevel::GlideTo(SInsertPart& part, const zormath::Vec3f& target) {
  // A timer just above zero marks the glide as active, and the glide starts from where the part is
  // now.
  part.glideTimer = kGlideStart;
  part.glideFrom = part.current;
  part.glideTarget = target;
}

void CPartInsertionLevel::StepGlide(SInsertPart& part, float dt) {
  if (part.glideTimer <= 0.0f) return;
  if (part.glideTimer >= 1.0f) {
    part.current = part.glideTarget;
    part.glideTimer = 0.0f;
    return;
  }
  // At 8 per second the timer passes 1 after about 0.125 s, and the frame after that snaps the
  // part to its target.
  part.glideTimer += kGlideSpeed * dt;
  const float e = zormath::CosineEase(part.glideTimer);
  part.current = part.glideFrom * (1.0f - e) + part.glideTarget * e;
}

bool CPartInsertionLevel::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == mOwnEntry; }

void CPartInsertionLevel::DrawPuzzle(SObjectEntry&) {
  if (!GetCore()) return;
  // Loose parts at rest are drawn in draw order, with the hovered one given a translucent overlay.
  for (int k = 0; k < kParts; ++k) {
    SInsertPart& part = mParts[mDrawOrder[k]];
    if (part.state != kLoose || part.glideTimer > 0.0f || !part.K_B) continue;
    part.K_B->Render();
    if (part.hovered) part.K_B->RenderAsOverlay(kHoverAlpha);
  }
  zuzorev::CRenderSystem* render = GetRender();
  // Fitted models are drawn with depth testing on, which is turned off again afterwards.
  if (render) render->SetZEnable(1);
  for (SInsertPart& part : mParts)
    if (part.state == kFitted && part.glideTimer <= 0.0f && part.K_F) part.K_F->Render();
  if (render) render->SetZEnable(0);
  // Markers show the unfitted parts that an enabled rule lets fit now.
  for (const SFitRule& rule : mFitRules) {
    if (!rule.enabled || rule.part < 0 || rule.part >= kParts) continue;
    SInsertPart& part = mParts[rule.part];
    if (part.K_Sel && part.state != kFitted) part.K_Sel->Render();
  }
  // Carried and gliding parts are drawn last, over everything else.
  for (SInsertPart& part : mParts)
    if ((part.state == kCarried || part.glideTimer > 0.0f) && part.K_C) part.K_C->Render();
}
