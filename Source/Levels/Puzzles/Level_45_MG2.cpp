/*
 * Runs the 36-piece picture swap. OnBackStart finds the pieces once and scrambles them by
 * exchanging kStartPairs. Click selects a piece and, on a second piece, starts two flights.
 * StepPiece advances the flights each frame, counts every piece that lands on its own home and
 * locks it. UpdatePuzzle wins once the count reaches 36. mDrawOrder puts the most recently swapped
 * pieces last, so they are drawn on top.
 */
#include "Levels/Puzzles/Level_45_MG2.h"

#include <cmath>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Levels/ObjectEntry.h"

namespace {

constexpr const wchar_t* kDrawEntry = L"S_Pazl_36";
constexpr const wchar_t* kEndSound = L"45_Vse_sobrano_pravilno";
constexpr const wchar_t* kDropSound = L"45_Klikaem_po_kusochku_esche_raz";

}  // namespace

const int CLevel_45_MG2::kStartPairs[kPairs][2] = {{2, 34},  {3, 6},   {23, 31}, {5, 4},   {16, 27}, {8, 25},
                                                   {9, 33},  {10, 1},  {15, 13}, {11, 12}, {14, 30}, {17, 20},
                                                   {7, 21},  {19, 28}, {26, 35}, {32, 22}, {29, 18}, {36, 24}};

CLevel_45_MG2::CLevel_45_MG2(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

void CLevel_45_MG2::OnBackStart() {
  // The homes are taken the first time the models are found; entering the
  // scene again scrambles the picture from those homes.
  for (int k = 0; k < kPieces; ++k) {
    SPicturePiece& piece = mPieces[k];
    if (!piece.model) {
      piece.model = FindModel(PieceName(L"S_Pazl_%.2d", k + 1));
      mDrawOrder[k] = k;
      if (piece.model) piece.home = piece.model->GetPosition3D();
    }
    if (!piece.trigger) piece.trigger = FindTrigger(PieceName(L"T_Pazl%d", k + 1));
  }
  for (const auto& pair : kStartPairs) {
    // Pair numbers count from 1. For {2, 34}, piece index 1 goes to the home of index 33, and the
    // reverse.
    SPicturePiece& a = mPieces[pair[0] - 1];
    SPicturePiece& b = mPieces[pair[1] - 1];
    Place(a, b.home);
    Place(b, a.home);
  }
  for (SPicturePiece& piece : mPieces) {
    piece.flying = 0;
    piece.highlight = 0.0f;
    // Every piece starts unlocked. The in-place count is reset in OnStart.
    piece.movable = 1;
  }
}

void CLevel_45_MG2::OnStart() {
  SetObjectParamA(kDrawEntry, 1);
  ClearSelection();
  mInPlaceCount = 0;
}

void CLevel_45_MG2::OnSkip() {
  // Once solved, the picture stays as it is and the end action is not run again.
  if (IsDone()) return;
  StartRunning();
  PlaySound(kEndSound);
  mInPlaceCount = 0;
  // Every piece flies home, even one already there, whose flight has zero length and no arc. The
  // count restarts from 0, each landing adds one, and UpdatePuzzle wins at 36.
  for (SPicturePiece& piece : mPieces) {
    piece.flyTimer = 0.0f;
    piece.flyFrom = PositionOf(piece);
    piece.flyTo = piece.home;
    piece.flying = 1;
    piece.highlight = kSkipHighlight;
  }
}

void CLevel_45_MG2::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  // The win is checked before input, on the frame after the last landing.
  if (mInPlaceCount == kPieces) {
    StopRunning();
    Win();
    SetObjectParamA(kDrawEntry, 0);
    return;
  }
  if (cursor) {
    const int hovered = HoveredPiece(cursor);
    if (hovered >= 0 && mPieces[hovered].movable) {
      // The hover highlight is set again every frame and fades in StepPiece once the cursor
      // leaves.
      mPieces[hovered].highlight = kHoverHighlight;
      if (IsButton(0, 4)) Click(hovered);
    }
    if (GetSelected() >= 0 && IsButton(1, 4)) {
      ClearSelection();
      PlaySound(kDropSound);
    }
  }
  for (int k = 0; k < kPieces; ++k) StepPiece(k, dt);
}

int CLevel_45_MG2::HoveredPiece(rovovoz::CMouseCursor* cursor) const {
  for (int k = 0; k < kPieces; ++k) {
    const SPicturePiece& piece = mPieces[k];
    // Takes the first piece in index order under the cursor. Pieces in flight cannot be picked.
    if (piece.model && !piece.flying && IsUnderCursor(piece.trigger, cursor)) return k;
  }
  return -1;
}

void CLevel_45_MG2::Click(int k) {
  // A first click selects, a click on the same piece deselects, and a click on another swaps the
  // two.
  if (GetSelected() < 0) {
    Select(k);
    PlaySound(L"45_Vydelyaem_kusochek");
    return;
  }
  if (GetSelected() == k) {
    PlaySound(kDropSound);
    ClearSelection();
    return;
  }
  PlaySound(L"45_Klikaem_po_drugomu_kusochku");
  // With 34 pieces home, a single swap can finish the picture.
  if (mInPlaceCount == kPieces - 2) PlaySound(kEndSound);
  SPicturePiece& clicked = mPieces[k];
  SPicturePiece& selected = mPieces[GetSelected()];
  // The clicked piece's position is taken before either flight starts.
  const zormath::Vec3f clickedAt = PositionOf(clicked);
  StartFlight(clicked, PositionOf(selected));
  StartFlight(selected, clickedAt);
  MoveToEnd(k);
  // The selected piece is moved to the end last, so it is drawn on top of the clicked one.
  MoveToEnd(GetSelected());
  ClearSelection();
}

void CLevel_45_MG2::StartFlight(SPicturePiece& piece, const zormath::Vec3f& to) {
  piece.flyFrom = PositionOf(piece);
  piece.flyTo = to;
  piece.flyTimer = 0.0f;
  piece.flying = 1;
}

void CLevel_45_MG2::StepPiece(int k, float dt) {
  SPicturePiece& piece = mPieces[k];
  if (!piece.flying) {
    // An idle piece's highlight fades at 1 per second, except on the selected piece, whose
    // highlight stays as it is.
    if (piece.highlight > 0.0f && k != GetSelected()) piece.highlight -= kHighlightFade * dt;
    return;
  }
  // On the step after the timer reaches 1, the piece is set exactly at its target before the home
  // test.
  if (piece.flyTimer >= 1.0f) {
    piece.flying = 0;
    Place(piece, piece.flyTo);
    // A piece without a model has no place to miss: it counts as home.
    if (PositionOf(piece) == piece.home) {
      ++mInPlaceCount;
      piece.movable = 0;
    }
    return;
  }
  // At 1.2 per second a flight takes about 0.83 s.
  piece.flyTimer += kFlightSpeed * dt;
  const zormath::Vec3f d = piece.flyTo - piece.flyFrom;
  const float t = piece.flyTimer;
  zormath::Vec3f at = piece.flyFrom + d * t;
  // The arc bows to the side of the flight; a piece flying nowhere (home
  // already, on the skip) has no side.
  const zormath::Vec3f side(-d.z, 0.0f, d.x);
  const float sideLength = side.Length();
  if (sideLength > 0.0f) {
    // The bow is 4t(1-t), times 0.3, times the flight length, at its peak at t=0.5. A flight of
    // 100 units bows 30 units sideways halfway, and two swapped pieces bow to opposite sides.
    const float h = (1.0f - t) * t * 4.0f * kArc * d.Length();
    at = at + side * (h / sideLength);
  }
  Place(piece, at);
}

void CLevel_45_MG2::Place(SPicturePiece& piece, const zormath::Vec3f& at) {
  if (piece.model) piece.model->SetPosition3D(at);
  if (piece.trigger) piece.trigger->SetPosition3D(at);
}

zormath::Vec3f CLevel_45_MG2::PositionOf(const SPicturePiece& piece) const {
  return piece.model ? piece.model->GetPosition3D() : piece.home;
}

// Removes k from the order and appends it. For example, [0,1,2] with k=0 becomes [1,2,0]. If k is
// not found, only the last entry is overwritten.
void CLevel_45_MG2::MoveToEnd(int k) {
  int at = kPieces - 1;
  for (int i = 0; i < kPieces; ++i)
    if (mDrawOrder[i] == k) at = i;
  for (int i = at; i + 1 < kPieces; ++i) mDrawOrder[i] = mDrawOrder[i + 1];
  mDrawOrder[kPieces - 1] = k;
}

bool CLevel_45_MG2::DrawsEntry(const SObjectEntry& entry) const { return entry.mModelName == kDrawEntry; }

void CLevel_45_MG2::DrawPuzzle(SObjectEntry&) {
  for (int k : mDrawOrder) {
    SPicturePiece& piece = mPieces[k];
    if (!piece.model) continue;
    piece.model->Render();
    // Locked pieces are darkened by a 0.6 shadow.
    if (!piece.movable) piece.model->RenderShadow(0.0f, 0.0f, kLockedShadow);
    if (piece.highlight > 0.0f) piece.model->RenderAsOverlay(piece.highlight);
    if (k == GetSelected()) piece.model->RenderAsOverlay(piece.highlight);
  }
}
