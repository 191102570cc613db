/*
 * Runs a hexagon-turning puzzle. A click turns a piece's angle by a sixth of a turn, eased from
 * one angle to the next, and the puzzle is solved when every piece's direction is (0, 0, 1), the
 * angle π/2. UpdatePiece takes the clicks and animates turns that StartTurn begins. The skip fills
 * mQueue with single turns, and StepQueue starts them one at a time, guarded by mQueueBusy, which
 * the end of a turn clears. After the win DrawPuzzle shows only the united picture, shrunk and
 * faded by mFade once the script asks.
 */
#include "Levels/Puzzles/Level_05_MG_02.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zormath/Pi.h"
#include "Levels/ObjectEntry.h"
#include "MiniGame/MiniGameMath.h"
#include "Platform/Random.h"

namespace {

using zormath::kPi;
using zormath::kHalfPi;
using zormath::kTwoPi;
constexpr float kTurnRate = 8.0f;
constexpr float kGlowRate = 4.0f;
constexpr float kFadeRate = 4.0f;
constexpr float kWinTolerance = 0.001f;
constexpr const wchar_t* kDrawEntry = L"kysok_01";
constexpr int kHiddenPiece = 1;

// Reduces an angle to about -π .. π: 7.5 loses one 2π and becomes 1.217. The truncated quotient of
// -4 is 0, and -4 is below -π, so it gains 2π and becomes 2.283.
float Wrapped(float a) {
  a = a - kTwoPi * static_cast<float>(static_cast<int>(a / kTwoPi));
  if (a > kPi) a -= kTwoPi;
  if (a < -kPi) a += kTwoPi;
  return a;
}

}  // namespace

CLevel_05_MG_02::CLevel_05_MG_02(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

void CLevel_05_MG_02::OnBackStart() {
  mUnited = FindModel(L"A_DlyaMashtaba");
  for (int i = 0; i < kPieces; ++i) {
    SPiece& piece = mPieces[i];
    // A piece without its model or its trigger is left out: neither drawn
    // nor picked nor counted.
    piece.model = FindModel(PieceName(L"kysok_%.2d", i + 1));
    piece.trigger = FindTrigger(PieceName(L"T_kysok_%.2d", i + 1));
    piece.glow = 0.0f;
    piece.turn = 0.0f;
    if (piece.state == kTurning) piece.state = kRest;
  }
  mPieces[kHiddenPiece].state = kHidden;
  mFade = 0.0f;
  mAutoSolve = 0;
  mFadeFlag = 0;
  mQueueBusy = 0;
  mQueue.clear();
  SetObjectParamA(kDrawEntry, 1);
  for (SPiece& piece : mPieces) {
    // For Random values 0 .. 32767, k runs 0 to 6. Six sixths is a full turn and faces like 0, and
    // k = 0 starts the piece already solved.
    const int k = static_cast<int>(6.0f * static_cast<float>(Platform::Random()) / 32767.0f);
    piece.angle = kHalfPi + static_cast<float>(k) * kTurnStep;
    piece.from = piece.to = piece.angle;
    if (piece.model) piece.model->SetDirection3D(zormath::Vec3f(std::cos(piece.angle), 0.0f, std::sin(piece.angle)));
  }
  RunPuzzleAction(L"a_test_del_push_B5PazzlPart2");
}

void CLevel_05_MG_02::OnSkip() {
  mAutoSolve = 1;
  // A second skip while turns are still queued adds none.
  if (!mQueue.empty()) return;
  for (int i = 0; i < kPieces; ++i) {
    const SPiece& piece = mPieces[i];
    // A piece in mid-turn is counted from where its turn ends. Example: a wrapped angle of -2.618
    // lies 4.19 from π/2, four steps of 1.047, and direction 1 adds them back up to 1.571.
    const float a = Wrapped(piece.state == kTurning ? piece.to : piece.angle);
    const int turns = static_cast<int>(std::floor(std::fabs(a - kHalfPi) / kTurnStep + 0.5f));
    const int direction = a > kHalfPi ? 0 : 1;
    for (int t = 0; t < turns; ++t) mQueue.emplace_back(i, direction);
  }
}

void CLevel_05_MG_02::OnPuzzleAction(const std::wstring& name) {
  if (name == L"a_b5mg2_need_push_down_UnitedHexagons") mFadeFlag = 1;
}

void CLevel_05_MG_02::StartTurn(SPiece& piece, int direction) {
  // A running turn is never retargeted. Setting turn to 0.001 starts the animation, since
  // UpdatePiece only advances a positive turn.
  if (piece.state == kTurning) return;
  piece.state = kTurning;
  PlaySound(L"Mozaika_provorachivaetsya");
  piece.turn = 0.001f;
  piece.from = piece.angle;
  piece.to = direction == 1 ? piece.angle + kTurnStep : piece.angle - kTurnStep;
}

void CLevel_05_MG_02::UpdatePiece(SPiece& piece, float dt, rovovoz::CMouseCursor* cursor) {
  if (!piece.model || !piece.trigger) return;
  // Clicks are ignored while the skip solves and while the piece turns. Button 0 turns by minus a
  // sixth, button 1 by plus a sixth.
  if (cursor && IsUnderCursor(piece.trigger, cursor) && !mAutoSolve && piece.state != kTurning) {
    piece.state = kHovered;
    cursor->SetCursor(L"cur_click", 0);
    if (IsButton(0, 4))
      StartTurn(piece, 0);
    else if (IsButton(1, 4))
      StartTurn(piece, 1);
  } else if (piece.state == kHovered) {
    piece.state = kRest;
  }
  if (piece.turn > 0.0f) {
    // At 8 per second a turn takes 0.125 s. Reaching 1 rests the piece and frees the queue for its
    // next turn; turn drops to 0 only after the final angle is set.
    piece.turn += kTurnRate * dt;
    if (piece.turn >= 1.0f) {
      piece.turn = 1.0f;
      piece.state = kRest;
      mQueueBusy = 0;
    }
    const float e = zormath::CosineEase(piece.turn);
    piece.angle = (1.0f - e) * piece.from + e * piece.to;
    if (piece.turn == 1.0f) piece.turn = 0.0f;
  }
  // The angle reaches the model only as a direction in the XZ plane, which TestWin reads back.
  piece.model->SetDirection3D(zormath::Vec3f(std::cos(piece.angle), 0.0f, std::sin(piece.angle)));
  if (piece.state == kHovered)
    piece.glow = std::min(piece.glow + kGlowRate * dt, 1.0f);
  else
    piece.glow = std::max(piece.glow - kGlowRate * dt, 0.0f);
}

void CLevel_05_MG_02::StepQueue() {
  // Only one queued turn runs at a time; the busy flag is cleared when that turn ends in
  // UpdatePiece.
  if (mQueueBusy || mQueue.empty()) return;
  const auto [index, direction] = mQueue.front();
  // A piece still in the player's turn takes its queued turn after it:
  // started now, the turn would be ignored and the skip never end.
  if (index >= 0 && index < kPieces && mPieces[index].state == kTurning) return;
  mQueue.pop_front();
  if (index < 0 || index >= kPieces) return;
  SPiece& piece = mPieces[index];
  // A left-out piece cannot turn: its entries are dropped and nothing waits.
  if (!piece.model || !piece.trigger) return;
  mQueueBusy = 1;
  StartTurn(piece, direction);
}

void CLevel_05_MG_02::TestWin() {
  int count = 0;
  for (const SPiece& piece : mPieces) {
    // A left-out piece cannot be turned, so it does not hold the win back.
    if (!piece.model || !piece.trigger) {
      ++count;
      continue;
    }
    const zormath::Vec3f d = piece.model->GetDirection3D();
    // The direction must lie within 0.001 of (0, 0, 1).
    if (Vector3LengthSquared(d.x, d.y, d.z - 1.0f) <= kWinTolerance * kWinTolerance) ++count;
  }
  if (count == kPieces) Win();
}

void CLevel_05_MG_02::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  if (!IsDone())
    for (SPiece& piece : mPieces) UpdatePiece(piece, dt, cursor);
  // The queue steps after the pieces, so a turn that ended this frame lets the next one start at
  // once; the win is tested after both.
  if (mAutoSolve) StepQueue();
  if (!IsDone()) TestWin();
  // The fade keeps running after the win and reaches 1 in 0.25 s.
  if (mFadeFlag) mFade = std::min(mFade + kFadeRate * dt, 1.0f);
}

bool CLevel_05_MG_02::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kDrawEntry; }

void CLevel_05_MG_02::DrawPuzzle(SObjectEntry&) {
  if (IsDone()) {
    if (!mUnited) return;
    // At full fade the picture is drawn at 90% of its size and 60% alpha.
    mUnited->SetScaleX(1.0f - 0.1f * mFade);
    mUnited->SetScaleZ(1.0f - 0.1f * mFade);
    mUnited->SetAlpha(1.0f - 0.4f * mFade);
    mUnited->Render();
    return;
  }
  // Turning pieces are drawn after the others, so a lifted piece lies on top.
  for (SPiece& piece : mPieces)
    if (piece.state != kTurning) DrawPiece(piece);
  for (SPiece& piece : mPieces)
    if (piece.state == kTurning) DrawPiece(piece);
}

void CLevel_05_MG_02::DrawPiece(SPiece& piece) {
  if (!piece.model || !piece.trigger) return;
  // s rises from 0 to 0.5 at mid-turn and falls back. At turn 0.3 the shadow is 4.8 across and the
  // scale 1.15; at 0.5 they are 8 and 1.25.
  const float s = piece.turn > 0.5f ? 1.0f - piece.turn : piece.turn;
  if (piece.state == kTurning) piece.model->RenderShadow(16.0f * s, 16.0f * s, 0.75f);
  piece.model->SetScaleX(1.0f + 0.5f * s);
  piece.model->SetScaleZ(1.0f + 0.5f * s);
  // A hidden piece keeps its scale current but is not rendered.
  if (piece.state == kHidden) return;
  piece.model->Render();
  piece.model->RenderAsOverlay(piece.glow);
}
