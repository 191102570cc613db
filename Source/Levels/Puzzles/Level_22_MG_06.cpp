/*
 * Runs a ten-log chopping puzzle as a small state machine: UpdatePuzzle hands each frame to Swing,
 * StepSplit, StepBounce, StepMiss or StepNextLog according to mState. Swing moves the axe between
 * the two swing points until the button is down; Drop then classifies the axe's x against the
 * current log's row in kRanges, which picks the next state and the fall speed. The drop states
 * share mTimer, which restarts at each drop. A split also throws the halves apart through
 * StepHalves, and EndSplit moves to the next log, which fades in under kNextLog. DrawPuzzle draws
 * the background, basket, firewood and remaining pile, then the current log's halves and the axe.
 */
#include "Levels/Puzzles/Level_22_MG_06.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/GameCore.h"
#include "Engine/zuzorev/RenderSystem.h"
#include "Interface/HintMenu.h"
#include "Levels/ObjectEntry.h"
#include "Platform/Random.h"

namespace {

// The one scene entry whose drawing DrawPuzzle takes over, through DrawsEntry.
constexpr const wchar_t* kBackground = L"S_Back_22_MG6";
// Seconds after the drop before the halves start to fly. It is also the zero point of their
// growing spin.
constexpr float kHalvesLaunch = 0.55f;

}  // namespace

// One row per log, holding the x range the log covers and the x of its crack. For log 0, a drop at
// x 40 splits the log (|40 - 59| = 19 < 30), a drop at x 0 bounces (59 ≥ 30), and a drop at x 110
// misses.
const CLevel_22_MG_06::SLogRange CLevel_22_MG_06::kRanges[kLogs] = {
    {-91, 102, 59}, {-94, 107, 26}, {-91, 104, -37}, {-89, 101, 15}, {-83, 95, -28},
    {-82, 93, 9},   {-55, 67, 11},  {-66, 78, -20},  {-47, 60, -5},  {-44, 62, 18},
};
// Slot k of the pile draws piece kPileOrder[k] until log 9 - k is shown. Log 0 is shown from the
// start, so pile piece 8 is hidden at once.
const int CLevel_22_MG_06::kPileOrder[kLogs] = {2, 1, 0, 3, 5, 4, 6, 7, 9, 8};

CLevel_22_MG_06::CLevel_22_MG_06(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

// The clamp makes any index read a valid row. Outside the log's x range is a miss. Within it, 30
// or more from the crack is a bounce, and anything closer is a split.
CLevel_22_MG_06::EState CLevel_22_MG_06::Classify(int log, float x) {
  const SLogRange& r = kRanges[std::clamp(log, 0, kLogs - 1)];
  if (x < r.xMin || x > r.xMax) return kMissed;
  return std::fabs(x - r.crackX) >= kCrackTolerance ? kBounced : kSplit;
}

// The z the axe falls to: -10 into the crack, 190 onto the log, -20 beside it. Drop builds the
// fall speed from it.
float CLevel_22_MG_06::LandingZ(EState state) {
  switch (state) {
    case kSplit: return -10.0f;
    case kBounced: return 190.0f;
    default: return -20.0f;
  }
}

void CLevel_22_MG_06::OnBackStart() {
  mBackground = FindPiece(kBackground);
  SetObjectParamA(kBackground, 1);
  mBasket = FindPiece(L"S_Korzina");
  mBasketFront = FindPiece(L"S_MebelKorziny");
  mAxeModel = FindPiece(L"A_Topor");
  if (mAxeModel) mAxeModel->SetRender2D(0);
  for (int i = 0; i < kLogs; ++i) {
    SLog& log = mLogs[i];
    log.shadow = FindPiece(PieceName(L"S_TenBrevno%i", i + 1));
    log.left = FindPiece(PieceName(L"S_Brevno%i_L", i + 1));
    log.right = FindPiece(PieceName(L"S_Brevno%i_R", i + 1));
    log.pile = FindPiece(PieceName(L"S_Poleno%i", i + 1));
    log.firewood = FindPiece(PieceName(L"S_Drova%i", i + 1));
    // Remembered so that ResetHalves can put the halves back before each flight.
    log.leftStart = log.left ? log.left->GetPosition3D() : zormath::Vec3f();
    log.rightStart = log.right ? log.right->GetPosition3D() : zormath::Vec3f();
    log.shown = log.split = 0;
  }
  mLogs[0].shown = 1;
  mSwingA = zormath::Vec3f(-300.0f, kAxeY, 250.0f);
  mSwingB = zormath::Vec3f(300.0f, kAxeY, 250.0f);
  mState = kSwinging;
  mSplitCount = 0;
  mPhase = 0.0f;
  mTimer = 0.0f;
  // The min keeps the index at 9 or below even if the random value reaches 1, which would give 10.
  mCurrent = std::min(static_cast<int>(Platform::RandomFloat() * 10.0f), kLogs - 1);
  for (SLog& log : mLogs)
    if (log.shadow) log.shadow->SetAlpha(0.0f);
  if (mLogs[mCurrent].shadow) mLogs[mCurrent].shadow->SetAlpha(1.0f);
  // While this is set, the next StepHalves rolls fresh velocities, and DrawPuzzle draws the shadow
  // and switches depth off.
  mHalvesReady = 1;
  mFinished = 0;
  PlaceAxe(mSwingA);
}

// mFinished stops StepSplit and empties DrawPuzzle down to the background.
void CLevel_22_MG_06::Finish() {
  mFinished = 1;
  mState = kFinished;
  Win();
}

void CLevel_22_MG_06::OnSkip() {
  // The skip ends the puzzle at once: nothing moves or is drawn after it.
  mFinished = 1;
  mState = kFinished;
}

bool CLevel_22_MG_06::IsHintShown() const { return GetHintMenu() && GetHintMenu()->IsShown(); }

void CLevel_22_MG_06::PlaceAxe(const zormath::Vec3f& at) {
  mAxe = at;
  if (mAxeModel) mAxeModel->SetPosition3D(at);
}

void CLevel_22_MG_06::ResetHalves(SLog& log) const {
  if (log.left) {
    log.left->SetPosition3D(log.leftStart);
    log.left->SetAngleAxisY(0.0f);
  }
  if (log.right) {
    log.right->SetPosition3D(log.rightStart);
    log.right->SetAngleAxisY(0.0f);
  }
}

// Called before the timer advances, so the sound plays only in the frame whose span contains 0.4.
// With a timer of 0.38 and dt 0.033, the span [0.38, 0.413) holds 0.4; the next frame starts at
// 0.413 and stays silent.
void CLevel_22_MG_06::SoundAtMoment(const wchar_t* name, float dt) {
  if (mTimer <= kSoundMoment && kSoundMoment < mTimer + dt) PlaySound(name);
}

// A parabola from the swing height. Drop sets mDropSpeed = 2(L - A + 625), so at t = 0.5 this
// gives A + (L - A + 625) - 625 = L, and every fall reaches its landing height at exactly half a
// second.
float CLevel_22_MG_06::FallZ() const { return mSwingA.z + mDropSpeed * mTimer - 2500.0f * mTimer * mTimer; }

void CLevel_22_MG_06::Swing(float dt) {
  // The drop reads the button alone, so frames without a pointer drop too.
  if (!IsButton(0, 1) || IsHintShown()) {
    // Each split adds 10% to the swing speed, so after three splits the phase runs 1.3 times as
    // fast. Over phase 0..2, w = |1 - phase| runs 1 to 0 to 1: the axe stands at mSwingA at phase
    // 0, at mSwingB at phase 1, and at x 0 at phase 0.5.
    mPhase += dt * (1.0f + 0.1f * static_cast<float>(mSplitCount));
    while (mPhase >= 2.0f) mPhase -= 2.0f;
    const float w = std::fabs(1.0f - mPhase);
    PlaceAxe(mSwingA * w + mSwingB * (1.0f - w));
    return;
  }
  Drop();
}

// With a swing height of 250 and a split landing of -10, mDropSpeed = 2(-10 - 250 + 625) = 730.
void CLevel_22_MG_06::Drop() {
  mTimer = 0.0f;
  mChopX = mAxe.x;
  mState = Classify(mCurrent, mChopX);
  mDropSpeed = 2.0f * (LandingZ(static_cast<EState>(mState)) - mSwingA.z + 625.0f);
}

// For the first half second the axe falls while its x slides from the chop point onto the crack:
// at t = 0.5 the x term 2t·crack + (1 - 2t)·chop is the crack. From 0.5 to 1.2 s it rises back to
// the swing height and x returns to the chop point.
void CLevel_22_MG_06::StepSplit(float dt) {
  SoundAtMoment(L"Topor_brevno", dt);
  mTimer += dt;
  const float crackX = kRanges[mCurrent].crackX;
  if (mTimer < 0.5f) {
    PlaceAxe({2.0f * mTimer * crackX + (1.0f - 2.0f * mTimer) * mChopX, kAxeY, FallZ()});
  } else if (mTimer < 1.2f) {
    const float u = (mTimer - 0.5f) / 0.7f;
    PlaceAxe({mChopX * u + crackX * (1.0f - u), kAxeY, u * mSwingA.z - (1.0f - u) * 10.0f});
  } else {
    EndSplit();
    // When EndSplit does not finish, it zeroes the timer, so the StepHalves below returns at once
    // for the new log.
    if (mFinished) return;
  }
  StepHalves(dt);
}

// mSplitCount, not mCurrent, picks which log is marked split and which is shown next. The firewood
// and the pile therefore follow the count of splits, while mCurrent walks on from its random
// start. The next log's halves are put back and made transparent for StepNextLog to fade in.
void CLevel_22_MG_06::EndSplit() {
  mLogs[mSplitCount].split = 1;
  ++mSplitCount;
  mState = kNextLog;
  if (mSplitCount < kLogs) mLogs[mSplitCount].shown = 1;
  mTimer = 0.0f;
  mCurrent = (mCurrent + 1) % kLogs;
  // Zero alpha lets StepNextLog fade the shadow in from nothing.
  if (mLogs[mCurrent].shadow) mLogs[mCurrent].shadow->SetAlpha(0.0f);
  mHalvesReady = 1;
  if (!mFinished && mSplitCount >= kLogs) {
    Finish();
    return;
  }
  SLog& next = mLogs[mCurrent];
  ResetHalves(next);
  if (next.left) next.left->SetAlpha(0.0f);
  if (next.right) next.right->SetAlpha(0.0f);
}

// At the first call past the launch time, the halves get random throws: left x from -950 to -1080,
// right x from 950 to 1080, and z from 450 to 600. Gravity then takes 2000 per second from z. The
// spin factor k grows with time: at a timer of 0.75, k = 2.
void CLevel_22_MG_06::StepHalves(float dt) {
  if (mTimer <= kHalvesLaunch) return;
  SLog& log = mLogs[mCurrent];
  if (mHalvesReady) {
    mHalvesReady = 0;
    ResetHalves(log);
    const float r1 = Platform::RandomFloat(), r2 = Platform::RandomFloat();
    mLeftVelocity = zormath::Vec3f(-950.0f - 130.0f * r1, 0.0f, 450.0f + 150.0f * r2);
    const float r3 = Platform::RandomFloat(), r4 = Platform::RandomFloat();
    mRightVelocity = zormath::Vec3f(950.0f + 130.0f * r3, 0.0f, 450.0f + 150.0f * r4);
    mLeftRotation = mRightRotation = 0.0f;
    mLeftSpin = 0.5f + 2.0f * Platform::RandomFloat();
    mRightSpin = -0.5f - 2.0f * Platform::RandomFloat();
  }
  mLeftVelocity.z -= 2000.0f * dt;
  mRightVelocity.z -= 2000.0f * dt;
  const float k = (mTimer - kHalvesLaunch) * 5.0f + 1.0f;
  mLeftRotation += mLeftSpin * dt * k;
  mRightRotation += mRightSpin * dt * k;
  if (log.left) {
    log.left->AddPosition3D(mLeftVelocity * dt);
    log.left->SetAngleAxisY(mLeftRotation);
  }
  if (log.right) {
    log.right->AddPosition3D(mRightVelocity * dt);
    log.right->SetAngleAxisY(mRightRotation);
  }
}

// The axe falls to 190 by 0.5 s, creeps 5% of the way back up over 0.15 s, then rises to the swing
// height over 0.7 s. With a swing height of 250, both later stages meet at 0.95·190 + 12.5 = 193,
// so z has no jump.
void CLevel_22_MG_06::StepBounce(float dt) {
  SoundAtMoment(L"Topor_ne_v_schel", dt);
  mTimer += dt;
  float z = 0.0f;
  if (mTimer < 0.5f) {
    z = FallZ();
  } else if (mTimer < 0.65f) {
    const float f = ((mTimer - 0.5f) / 0.15f) * 0.05f;
    z = (1.0f - f) * 190.0f + f * mSwingA.z;
  } else if (mTimer < 1.35f) {
    const float f = (mTimer - 0.65f) / 0.7f;
    z = f * mSwingA.z + (1.0f - f) * (mSwingA.z * 0.05f + 180.5f);
  } else {
    // Swing sets x from the phase again on the next frame.
    mState = kSwinging;
    return;
  }
  PlaceAxe({mChopX, kAxeY, z});
}

// The axe falls beside the log until 0.5 s, rises until 1.2 s, and then swinging resumes.
void CLevel_22_MG_06::StepMiss(float dt) {
  SoundAtMoment(L"Topor_mimo", dt);
  mTimer += dt;
  if (mTimer < 0.5f) {
    PlaceAxe({mChopX, kAxeY, FallZ()});
  } else if (mTimer < 1.2f) {
    const float u = (mTimer - 0.5f) / 0.7f;
    PlaceAxe({mChopX, kAxeY, u * mSwingA.z - (1.0f - u) * 10.0f});
  } else {
    mState = kSwinging;
  }
}

// The alpha reaches 1 after a third of a second, and swinging resumes then.
void CLevel_22_MG_06::StepNextLog(float dt) {
  mTimer += dt;
  const float a = std::min(1.0f, 3.0f * mTimer);
  SLog& log = mLogs[mCurrent];
  if (log.shadow) log.shadow->SetAlpha(a);
  if (log.left) log.left->SetAlpha(a);
  if (log.right) log.right->SetAlpha(a);
  if (a >= 1.0f) mState = kSwinging;
}

// kFinished, and any other value, leaves the scene still. The cursor is unused because the drop
// reads only the button.
void CLevel_22_MG_06::UpdatePuzzle(float dt, rovovoz::CMouseCursor* /*cursor*/) {
  switch (mState) {
    case kSwinging: Swing(dt); break;
    case kSplit: StepSplit(dt); break;
    case kBounced: StepBounce(dt); break;
    case kMissed: StepMiss(dt); break;
    case kNextLog: StepNextLog(dt); break;
    default: break;
  }
}

bool CLevel_22_MG_06::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kBackground; }

void CLevel_22_MG_06::Draw(rovovoz::CBaseGeometryObject* object) {
  if (object) object->Render();
}

void CLevel_22_MG_06::DrawPuzzle(SObjectEntry&) {
  Draw(mBackground);
  // Once finished or done, only the background is drawn.
  if (mFinished || IsDone()) return;
  Draw(mBasket);
  for (const SLog& log : mLogs)
    if (log.split) Draw(log.firewood);
  Draw(mBasketFront);
  for (int k = 0; k < kLogs; ++k)
    if (!mLogs[9 - k].shown) Draw(mLogs[kPileOrder[k]].pile);
  // The halves and the axe are drawn over everything; the scene's own
  // depth setting comes back for whatever it draws next.
  zuzorev::CRenderSystem* render = GetRender();
  // The depth setting is saved here so that it can be restored after the axe is drawn.
  const int depth = render ? render->GetZEnable() : 0;
  const SLog& log = mLogs[mCurrent];
  // The shadow is drawn, and depth switched off, only while the halves wait for their launch.
  if (mHalvesReady) {
    Draw(log.shadow);
    if (render) render->SetZEnable(0);
  }
  Draw(log.left);
  Draw(log.right);
  Draw(mAxeModel);
  if (render) render->SetZEnable(depth);
}
