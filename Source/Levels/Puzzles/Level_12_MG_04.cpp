/*
 * Runs the rail puzzle each frame: one pointer and one left click are fed to every piece in array
 * order, and the first piece that reports a drop stops the loop, so a click acts on a single
 * piece. The pointer and click come from the real mouse, or, after a skip, from the move queue
 * mDemo. mHolding and mHoverTaken are shared by all pieces, so only one piece is carried and only
 * one is hovered at a time. After the pieces step, placed pieces are dimmed, and those on a traced
 * rail are lit again. Drawing puts held pieces last, so the carried one lies on top.
 */
#include "Levels/Puzzles/Level_12_MG_04.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Engine/zorlog/LogHere.h"
#include "Levels/ObjectEntry.h"
#include "MiniGame/MiniGameMath.h"

namespace {

// The scene entry this level draws through, and the backdrop found in OnBackStart.
constexpr const wchar_t* kBoardName = L"S_B12MG4";
constexpr const wchar_t* kGridFile = L"Data\\Animation\\a_b12_mg4_GridInfo.xml";
// The demonstration's cursor covers a move in a sixteenth of a second: four
// times the move queue's own quarter.
constexpr float kDemoSpeed = 4.0f;

}  // namespace

// One entry per piece, turned into grid cells by RailShape in the constructor. The array length is
// kPieces, so each piece has exactly one shape.
const int CLevel_12_MG_04::kPieceShape[kPieces] = {0, 0, 2, 3, 4, 0, 5, 2, 2, 6, 3, 1, 1, 5, 6, 2, 0, 0, 6, 6, 5};

// Each pair is a move of the virtual cursor to (x, 0, z) and a click there;
// the points are tuned to the tray and board of the scene's data.
const float CLevel_12_MG_04::kDemoPoints[][2] = {
    {400, 271},  {185, 156},  {463, 133}, {205, 72},   {403, 109},  {188, -59},  {454, 184},  {228, -122},
    {462, -209}, {166, -167}, {492, 92},  {129, -191}, {473, -121}, {71, -165},  {422, -126}, {-16, -96},
    {419, 183},  {27, 4},     {38, 10},   {436, 151},  {491, -53},  {50, 27},    {381, 104},  {28, 86},
    {452, 250},  {-25, 114},  {370, 252}, {-23, 261},  {417, 59},   {-123, 298}, {485, 292},  {-201, 265},
    {463, 21},   {-259, 289}, {382, -125}, {-377, 204}, {446, -9},  {-288, 106}, {381, -197}, {-243, 68},
    {482, 347},  {-215, 17},  {436, 196}, {-268, -26}, {383, -32},  {-337, -75},
};
// 46 rows of points, so OnSkip pushes 92 steps: a move and a signal for each row.
const int CLevel_12_MG_04::kDemoPairs = static_cast<int>(std::size(kDemoPoints));

// The grid data and each piece's shape are set once here, not on each start.
CLevel_12_MG_04::CLevel_12_MG_04(const SPuzzleRules& rules) : CPuzzleLevel(rules) {
  mGrid.LoadGridInfo(kGridFile);
  for (int i = 0; i < kPieces; ++i) mPieces[i].shape = RailShape(kPieceShape[i]);
  mDemo.SetSpeed(kDemoSpeed);
}

// Rebinds every piece to the scene's objects and resets all state. Names are one-based, so piece 0
// uses "K_B_01", "K_Sel_01" and so on.
void CLevel_12_MG_04::OnBackStart() {
  SetObjectParamA(kBoardName, 1);
  mGrid.ResetBoard();
  mBoard = FindPiece(kBoardName);
  for (int i = 0; i < kPieces; ++i) {
    SRailPiece& piece = mPieces[i];
    piece.board = FindModel(PieceName(L"K_B_%.2d", i + 1));
    piece.select = FindPiece(PieceName(L"K_Sel_%.2d", i + 1));
    piece.follower = FindPiece(PieceName(L"K_F_%.2d", i + 1));
    // A missing trigger leaves the piece unpickable; an old scene's trigger
    // would be a dangling pointer.
    piece.trigger = FindTrigger(PieceName(L"TK_B_%.2d", i + 1));
    // Home is read before anything moves, so it is the position the scene laid out.
    piece.home = PiecePosition(piece);
    piece.placed = piece.hovered = piece.held = 0;
    piece.highlight = piece.refuseTimer = piece.returnTimer = 0.0f;
    // The index is passed to the grid on Place, and TraceRail hands it back to the lighting
    // callback.
    piece.number = i;
  }
  mHoverTaken = mHolding = mSolved = mDemoMode = 0;
  mDemo.Clear();
}

// Ignored once solved or while a demonstration already runs.
void CLevel_12_MG_04::OnSkip() {
  if (mSolved || mDemoMode) return;
  mDemoMode = 1;
  mGrid.ResetBoard();
  // Every piece off its tray place goes home at once, the one on the cursor
  // and a gliding one too: the demonstration picks pieces at their homes.
  for (SRailPiece& piece : mPieces) {
    // Skips pieces resting at home: not placed, not held and not gliding.
    if (!piece.placed && !piece.held && piece.returnTimer <= 0.0f) continue;
    piece.placed = piece.held = 0;
    piece.returnTimer = piece.refuseTimer = 0.0f;
    // MovePiece jumps the piece home at once. No glide is started.
    MovePiece(piece, piece.home);
  }
  mHolding = 0;
  mDemo.Clear();
  // Each move step is followed by a signal step. UpdatePuzzle reads that signal as the left click,
  // so the demo clicks where it has just moved.
  for (int i = 0; i < kDemoPairs; ++i) {
    SMoveStep step;
    step.Init(SMoveStep::kMove, kDemoPoints[i][0], 0.0f, kDemoPoints[i][1]);
    mDemo.Push(step);
    step.Init(SMoveStep::kSignal, 0.0f, 0.0f, 0.0f);
    mDemo.Push(step);
  }
}

// A null cursor returns before the demo queue advances, so the demonstration pauses too.
void CLevel_12_MG_04::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  if (!cursor) return;
  mDemo.Update(dt, cursor);
  const bool demo = mDemoMode != 0;
  const zormath::Vec3f pointer = demo ? gMoveQueuePosition : cursor->GetPosition3D(1);
  const bool left = demo ? GetMoveQueueSignal() != 0 : IsButton(0, 4);
  // The right button is always read from the real mouse, even in the demonstration.
  const bool right = IsButton(1, 4);

  // Cleared each frame, so the first piece under the pointer, in array order, takes the hover.
  // Later pieces skip their pick test.
  mHoverTaken = 0;
  // A piece that reports an event ends the loop. Pieces after it skip their timers and glides for
  // this frame.
  for (SRailPiece& piece : mPieces)
    if (StepPiece(piece, dt, pointer, left, right)) break;

  // All placed pieces are first dimmed to kIdleAlpha. TraceBothWays then lights the ones on a rail
  // back to 1. Unplaced pieces stay fully opaque.
  if (!mSolved) {
    for (SRailPiece& piece : mPieces)
      if (piece.board) piece.board->SetAlpha(piece.placed ? kIdleAlpha : 1.0f);
    TraceBothWays();
  }
  if (mSolved) Win();
  // A demonstration that ran out of steps unsolved hands the mouse back,
  // with nothing left on the cursor.
  if (mDemoMode && !mSolved && mDemo.GetCount() == 0) {
    mDemoMode = 0;
    for (SRailPiece& piece : mPieces) {
      if (!piece.held) continue;
      piece.held = 0;
      SendHome(piece);
    }
    mHolding = 0;
    zuzorev::LogWarning(L"The rail demonstration ended without joining the rail.");
  }
}

// Tries the rail from start to end and, only if that fails, from end to start. The callback drops
// ids outside 0..kPieces-1 and ids whose piece has no model.
void CLevel_12_MG_04::TraceBothWays() {
  const auto lit = [this](int id) {
    if (id >= 0 && id < kPieces && mPieces[id].board) mPieces[id].board->SetAlpha(1.0f);
  };
  SGridCell& start = mGrid.Cell(CRailGrid::kStartColumn, CRailGrid::kStartRow);
  SGridCell& end = mGrid.Cell(CRailGrid::kEndColumn, CRailGrid::kEndRow);
  if (mGrid.TraceRail(start, end, true, lit) || mGrid.TraceRail(end, start, true, lit)) mSolved = 1;
}

// The pick test is skipped while the piece glides home, or once an earlier piece took the hover
// this frame.
bool CLevel_12_MG_04::StepPiece(SRailPiece& piece, float dt, const zormath::Vec3f& pointer, bool left,
                                bool right) {
  piece.hovered = 0;
  if (piece.returnTimer <= 0.0f && !mHoverTaken && piece.trigger && piece.trigger->PickOrthoPointY(pointer)) {
    // While something is carried, no piece shows a hover. The piece still takes the clicks below.
    if (!mHolding) {
      mHoverTaken = 1;
      piece.hovered = 1;
    }
    // A right click on the carried piece lets it go and sends it gliding home.
    if (right && piece.held) {
      mHolding = piece.held = 0;
      SendHome(piece);
      PlaySound(L"Sbrasyvaem_kusochek");
      return true;
    }
    // Picking up: the grab offset keeps the piece from jumping to the pointer. LiftPiece frees its
    // grid cells if it was placed.
    if (left && !mHolding) {
      if (!piece.board) {
        zuzorev::LogError(L"Very important model does not downloaded!");
        // Reported as an event, so no later piece handles the same click.
        return true;
      }
      mGrabOffset = pointer - piece.board->GetPosition3D();
      mHolding = piece.held = 1;
      PlaySound(L"Berem_kusochek_relsy");
      LiftPiece(piece);
    } else if (left && piece.held) {
      // Right of kTrayX is the tray: the piece goes home. Otherwise the grid is tried. A refused
      // drop starts the red pulse and leaves the piece held.
      if (pointer.x > kTrayX) {
        mHolding = piece.held = 0;
        SendHome(piece);
      } else if (CanPlacePiece(piece)) {
        mHolding = piece.held = 0;
        PlaySound(L"Kusochek_relsy_kusochek_vstavilsya");
        PlacePiece(piece);
        piece.refuseTimer = 0.0f;
      } else {
        piece.refuseTimer = kStartTimer;
        PlaySound(L"Kusochek_relsy_nedopustimoe_mesto");
      }
      return true;
    }
  }

  // At 4 per second, the hover highlight fades fully in or out in 0.25 s.
  piece.highlight += (piece.hovered ? kHighlightRate : -kHighlightRate) * dt;
  piece.highlight = std::clamp(piece.highlight, 0.0f, 1.0f);
  // The carried piece floats at kCarryY and keeps its grab offset in x and z.
  if (piece.held)
    MovePiece(piece, zormath::Vec3f(pointer.x - mGrabOffset.x, kCarryY, pointer.z - mGrabOffset.z));
  // The timer runs from 0.001 up to kRefuseEnd at 20 per second, so the pulse lasts about 18.85 /
  // 20 ≈ 0.94 s.
  if (piece.refuseTimer > 0.0f) {
    piece.refuseTimer += kRefuseRate * dt;
    if (piece.refuseTimer > kRefuseEnd) piece.refuseTimer = 0.0f;
  }
  // The glide runs from 0.001 to 1 at 8 per second, about 0.125 s. It is cosine-eased between
  // returnFrom and returnTo and snaps to returnTo at the end.
  if (piece.returnTimer > 0.0f) {
    piece.returnTimer += kReturnRate * dt;
    const float e = zormath::CosineEase(piece.returnTimer);
    MovePiece(piece, piece.returnFrom * (1.0f - e) + piece.returnTo * e);
    if (piece.returnTimer >= 1.0f) {
      piece.returnTimer = 0.0f;
      MovePiece(piece, piece.returnTo);
    }
  }
  return false;
}

// The glide starts from where the piece is now. While returnTimer is positive, StepPiece will not
// pick the piece.
void CLevel_12_MG_04::SendHome(SRailPiece& piece) {
  piece.returnFrom = PiecePosition(piece);
  piece.returnTo = piece.home;
  piece.returnTimer = kStartTimer;
}

// Returns the first bound object's position. MovePiece moves all four together, so any one of them
// gives the same place. The origin is returned when none is bound.
zormath::Vec3f CLevel_12_MG_04::PiecePosition(const SRailPiece& piece) {
  if (piece.board) return piece.board->GetPosition3D();
  if (piece.select) return piece.select->GetPosition3D();
  if (piece.follower) return piece.follower->GetPosition3D();
  if (piece.trigger) return piece.trigger->GetPosition3D();
  return zormath::Vec3f(0.0f, 0.0f, 0.0f);
}

void CLevel_12_MG_04::MovePiece(SRailPiece& piece, const zormath::Vec3f& position) {
  if (piece.board) piece.board->SetPosition3D(position);
  if (piece.select) piece.select->SetPosition3D(position);
  if (piece.follower) piece.follower->SetPosition3D(position);
  if (piece.trigger) piece.trigger->SetPosition3D(position);
}

bool CLevel_12_MG_04::CanPlacePiece(const SRailPiece& piece) const {
  return mGrid.CanPlace(piece.shape, PiecePosition(piece));
}

// On success, the piece snaps to the grid's point, with y set to 0 so it drops from the carry
// height.
void CLevel_12_MG_04::PlacePiece(SRailPiece& piece) {
  zormath::Vec3f snapped;
  if (!mGrid.Place(piece.shape, PiecePosition(piece), piece.number, snapped)) return;
  MovePiece(piece, zormath::Vec3f(snapped.x, 0.0f, snapped.z));
  piece.placed = 1;
}

// This must run before the piece moves, since the grid frees the cells found at the piece's
// current position.
void CLevel_12_MG_04::LiftPiece(SRailPiece& piece) {
  if (piece.placed) mGrid.Lift(piece.shape, PiecePosition(piece));
  piece.placed = 0;
}

bool CLevel_12_MG_04::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kBoardName; }

// Held pieces are drawn in a second pass, over all the others.
void CLevel_12_MG_04::DrawPuzzle(SObjectEntry&) {
  if (mBoard) mBoard->Render();
  for (SRailPiece& piece : mPieces)
    if (!piece.held) DrawPiece(piece);
  for (SRailPiece& piece : mPieces)
    if (piece.held) DrawPiece(piece);
}

void CLevel_12_MG_04::DrawPiece(SRailPiece& piece) {
  if (piece.board) {
    piece.board->Render();
    // Red pulses while a refused drop's timer runs (none when it is idle).
    const float s = std::fabs(std::sin(piece.refuseTimer));
    piece.board->RenderShadow(0.0f, 0.0f, s, 1.0f, 0.0f, 0.0f, s);
  }
  if (piece.select) {
    // The selection overlay's alpha is the hover highlight, from 0 to 1.
    piece.select->SetAlpha(piece.highlight);
    piece.select->Render();
  }
}
