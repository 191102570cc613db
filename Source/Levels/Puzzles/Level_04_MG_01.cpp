/*
 * Runs a 5 x 5 swap mosaic: pieces are read from named scene objects, scrambled into their start
 * cells, and clicked in pairs to trade cells. UpdatePuzzle passes a click to Click, which swaps
 * row and column and gives both pieces a sideways Kick. StepPiece then advances every piece on a
 * fixed 0.01 s step: it flies the piece on a spring to its cell, counts it in mCount when the cell
 * is its own, and copies its position to model, mark and trigger. DrawPuzzle draws everything when
 * the shadow's entry comes up.
 */
#include "Levels/Puzzles/Level_04_MG_01.h"

#include <algorithm>
#include <cmath>

#include "Engine/rovovoz/MouseCursor.h"
#include "Engine/rovovoz/StaticObject3D.h"
#include "Engine/rovovoz/TriangleObject3D.h"
#include "Levels/ObjectEntry.h"
#include "MiniGame/MiniGameMath.h"

namespace {

constexpr const wchar_t* kShadowName = L"S_Ten";
constexpr const wchar_t* kFlightMarkName = L"S_Flight";
constexpr float kGlowRate = 8.0f;
constexpr float kDamping = 0.82f;
constexpr float kSpring = 200000.0f;
constexpr float kKick = 25000.0f;
constexpr float kShadowAlpha = 0.28f;
constexpr int kHiddenUntilRunning = 4;

}  // namespace

// Indexed by piece, the value is the start cell as row * 5 + column: piece 0 starts in cell 8,
// which is row 1, column 3.
const int CLevel_04_MG_01::kStartCell[kPieces] = {8,  7,  5,  2,  1,  9,  3,  4,  0,  6,  11, 15, 14,
                                                  16, 22, 24, 19, 20, 17, 21, 23, 18, 12, 10, 13};

CLevel_04_MG_01::CLevel_04_MG_01(const SPuzzleRules& rules) : CPuzzleLevel(rules) {}

void CLevel_04_MG_01::OnBackStart() {
  // Cell positions come from each trigger's place before anything moves. All of mCells is filled
  // here before the second loop reads cells that may belong to a later piece's trigger.
  for (int i = 0; i < kPieces; ++i) {
    SPiece& piece = mPieces[i];
    piece = SPiece{};
    piece.trigger = FindTrigger(PieceName(L"TK_%.2d", i + 1));
    if (piece.trigger) mCells[i] = piece.trigger->GetPosition3D();
    piece.homeRow = i / kSide;
    piece.homeColumn = i % kSide;
    piece.model = FindModel(PieceName(L"K_%.2d", i + 1));
    piece.mark = FindPiece(PieceName(L"sel_%.2d", i + 1));
  }
  mShadow = FindModel(kShadowName);
  mFlightMark = FindModel(kFlightMarkName);
  mCount = 0;
  // With the store at one full step, the first UpdatePuzzle runs a step at once for any dt of 0 or
  // more.
  mStore = kStep;
  RunPuzzleAction(L"a_test_del_push_B4KysokPazl");
  for (int i = 0; i < kPieces; ++i) {
    SPiece& piece = mPieces[i];
    piece.row = kStartCell[i] / kSide;
    piece.column = kStartCell[i] % kSide;
    piece.position = CellOf(piece);
    if (piece.model) piece.model->SetPosition3D(piece.position);
    if (piece.mark) piece.mark->SetPosition3D(piece.position);
    if (piece.trigger) piece.trigger->SetPosition3D(piece.position);
  }
  SetObjectParamA(kShadowName, 1);
  SetObjectParamA(kFlightMarkName, 1);
}

void CLevel_04_MG_01::OnSkip() {
  for (SPiece& piece : mPieces) {
    piece.row = piece.homeRow;
    piece.column = piece.homeColumn;
    // Every piece is set in flight toward its own cell, so StepPiece flies them home; flying
    // pieces take no clicks meanwhile.
    piece.state = kFlying;
  }
}

void CLevel_04_MG_01::UpdatePuzzle(float dt, rovovoz::CMouseCursor* cursor) {
  // Hover lasts one frame: it is cleared here and set again by Click only while the pointer stays
  // on the piece.
  for (SPiece& piece : mPieces)
    if (piece.state == kHovered) piece.state = kIdle;
  if (!IsDone()) {
    for (int i = 0; i < kPieces; ++i) {
      SPiece& piece = mPieces[i];
      // Only the first piece under the pointer that is not flying gets the click.
      if (piece.state == kFlying || !IsUnderCursor(piece.trigger, cursor)) continue;
      Click(i, cursor);
      break;
    }
  }
  mStore += dt;
  // Fixed steps keep the spring the same at any frame rate: a store of 0.005 plus a dt of 0.027
  // runs three steps and keeps 0.002.
  while (mStore >= kStep) {
    mStore -= kStep;
    mCount = 0;
    for (SPiece& piece : mPieces) StepPiece(piece, kStep, kGlowRate, kDamping);
    // mCount counts pieces whose row and column are their own, landed or not, so the win comes in
    // the step the last swap is made.
    if (!IsDone() && mCount == kPieces) Win();
  }
}

void CLevel_04_MG_01::Click(int i, rovovoz::CMouseCursor*) {
  SPiece& piece = mPieces[i];
  if (!IsButton(0, 4)) {
    if (piece.state != kSelected) piece.state = kHovered;
    return;
  }
  if (GetSelected() == i) {
    piece.state = kIdle;
    ClearSelection();
  } else if (GetSelected() < 0) {
    PlaySound(L"Klik_po_kusochku_mozaiki");
    piece.state = kSelected;
    Select(i);
  } else {
    PlaySound(L"Smena_kusochkov_mozaiki");
    SPiece& other = mPieces[GetSelected()];
    std::swap(piece.row, other.row);
    std::swap(piece.column, other.column);
    // Kick reads the new cell, so it must come after the swap.
    Kick(piece);
    Kick(other);
    piece.state = kFlying;
    other.state = kFlying;
    ClearSelection();
  }
}

void CLevel_04_MG_01::Kick(SPiece& piece) {
  if (!piece.model || !InBoard(piece)) return;
  // The drive starts at a quarter turn about Y from the way to the new cell, so the flight bows
  // sideways while the spring pulls it in.
  zormath::Vec3f d = CellOf(piece) - piece.model->GetPosition3D();
  Vector3RotateY(d, 1.5707964f);
  piece.driveX = kKick * d.x;
  piece.driveZ = kKick * d.z;
}

bool CLevel_04_MG_01::InBoard(const SPiece& piece) {
  return piece.row >= 0 && piece.row < kSide && piece.column >= 0 && piece.column < kSide;
}

void CLevel_04_MG_01::StepPiece(SPiece& piece, float h, float g, float k) {
  // Glow moves by g per second: at g = 8 and h = 0.01 it changes 0.08 a step, 13 steps from 0 to
  // 1.
  if (piece.state == kHovered || piece.state == kSelected || piece.state == kHome)
    piece.glow = std::min(piece.glow + h * g, 1.0f);
  else
    piece.glow = std::max(piece.glow - h * g, 0.0f);
  if (InBoard(piece)) {
    const zormath::Vec3f& cell = CellOf(piece);
    if (piece.state == kFlying && piece.model) {
      // The model still holds last step's position, so d is the way left to the cell. The spring
      // adds to the drive, the drive to the speed, the speed to the position, then k damps drive
      // and speed.
      const zormath::Vec3f d = cell - piece.model->GetPosition3D();
      piece.driveX = piece.driveX + kSpring * h * d.x;
      piece.speed.x = piece.speed.x + 0.5f * piece.driveX * h * h;
      piece.position.x = piece.position.x + h * piece.speed.x;
      piece.driveZ = piece.driveZ + kSpring * h * d.z;
      piece.speed.z = piece.speed.z + 0.5f * piece.driveZ * h * h;
      piece.position.z = piece.position.z + h * piece.speed.z;
      piece.driveX *= k;
      piece.driveZ *= k;
      piece.speed.x *= k;
      piece.speed.z *= k;
      // A landing leaves the position where the flight stopped; the next step's branch for resting
      // pieces snaps it onto the cell.
      if (std::sqrt(Vector3LengthSquared(piece.speed.x, 0.0f, piece.speed.z)) < 1.0f) {
        const bool home = piece.row == piece.homeRow && piece.column == piece.homeColumn;
        piece.state = home ? kHome : kIdle;
      }
    } else if (piece.state != kFlying) {
      piece.position = cell;
    } else {
      // A flying piece without a model has nothing to fly: it lands.
      piece.position = cell;
      piece.state = kIdle;
    }
  }
  // An idle piece in its own cell becomes home here, including pieces that never moved.
  if (piece.row == piece.homeRow && piece.column == piece.homeColumn) {
    if (piece.state == kIdle) piece.state = kHome;
    ++mCount;
  }
  // The trigger follows the piece so clicks hit it where it is drawn, and the model's position is
  // what the spring reads next step.
  if (piece.model) piece.model->SetPosition3D(piece.position);
  if (piece.mark) piece.mark->SetPosition3D(piece.position);
  if (piece.trigger) piece.trigger->SetPosition3D(piece.position);
}

bool CLevel_04_MG_01::DrawsEntry(const SObjectEntry& entry) const {
  return entry.mModelName == kShadowName || entry.mModelName == kFlightMarkName;
}

void CLevel_04_MG_01::DrawPuzzle(SObjectEntry& entry) {
  // The flight marks are drawn with the board, over its grooves.
  if (entry.mModelName != kShadowName) return;
  // Resting pieces are drawn first and flying ones after, so a flight passes over the board; the
  // shadow and the flight marks go on top.
  for (int i = 0; i < kPieces; ++i) {
    if (mPieces[i].state == kFlying) continue;
    if (i == kHiddenUntilRunning && !IsRunning()) continue;
    DrawPiece(mPieces[i]);
  }
  for (SPiece& piece : mPieces)
    if (piece.state == kFlying) DrawPiece(piece);
  if (mShadow) {
    mShadow->SetAlpha(kShadowAlpha);
    mShadow->Render();
  }
  if (!mFlightMark) return;
  for (const SPiece& piece : mPieces) {
    if (piece.state != kFlying || !piece.model) continue;
    mFlightMark->SetPosition3D(piece.position);
    mFlightMark->Render();
  }
}

void CLevel_04_MG_01::DrawPiece(SPiece& piece) {
  if (!piece.model) return;
  piece.model->Render();
  // A piece in its own cell shows its mark at glow strength; any other piece gets the glow as an
  // overlay on its model.
  if (piece.state == kHome) {
    if (piece.mark) {
      piece.mark->SetAlpha(piece.glow);
      piece.mark->Render();
    }
  } else {
    piece.model->RenderAsOverlay(piece.glow);
  }
}
