#pragma once
// The rhombic board of the rail-laying puzzle: 17 x 17 cells lying in the
// scene's ground plane, which of them may be built on (from the grid file),
// which are covered and where their rail leaves them, the seven piece
// shapes, laying and lifting a piece, and the trace that tells whether a
// rail joins the two fixed ends.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Engine/zormath/Math.h"

// One cell of a piece, relative to the piece's anchor cell, and the sides
// its rail leaves through (0 row - 1, 1 column + 1, 2 row + 1, 3 column - 1).
struct SShapeCell {
  int32_t dColumn = 0;
  int32_t dRow = 0;
  uint32_t sides[4] = {0, 0, 0, 0};
};

struct SGridCell {
  uint32_t isSuitable = 0;
  uint32_t occupied = 0;
  uint32_t sideCell[4] = {0, 0, 0, 0};
  zormath::Vec3f position{0.0f, 0.0f, 0.0f};
  int32_t column = -1;
  int32_t row = -1;
  int32_t pieceId = -1;  // the last piece laid over the cell; test occupied first

  // A side above 3 is refused (0, nothing set) with an error line.
  uint32_t GetSideCell(uint32_t side) const;
  void SetSideCell(uint32_t side, uint32_t value);
};

// The cells of shape 0..6 (empty for any other number).
const std::vector<SShapeCell>& RailShape(int shape);

class CRailGrid {
 public:
  static constexpr int kSize = 17;
  static constexpr int kCells = kSize * kSize;
  static constexpr float kPitch = 57.0f;
  static constexpr float kSnap = 28.5f;  // half the pitch
  static const SShapeCell kStart;        // the fixed rail ends
  static const SShapeCell kEnd;
  static constexpr int kStartColumn = 3, kStartRow = 6;
  static constexpr int kEndColumn = 15, kEndRow = 7;

  // Every cell placed in the scene, nothing buildable, nothing covered.
  CRailGrid();

  // Reads which cells may be built on from the grid file (a data name
  // resolved by the file system). A file that cannot be read, has another
  // root, no Size or another size changes no cell; a cell whose value is no
  // number 0 or above is not built on. Each fault is logged with the file's
  // name and the value.
  void LoadGridInfo(const std::wstring& name);

  SGridCell& Cell(int column, int row) { return mCells[row * kSize + column]; }
  const SGridCell& Cell(int column, int row) const { return mCells[row * kSize + column]; }
  static bool OnBoard(int column, int row) {
    return column >= 0 && column < kSize && row >= 0 && row < kSize;
  }

  // The first cell (row by row) whose centre lies within half the pitch of
  // the point in x-z; false when there is none.
  bool FindCell(const zormath::Vec3f& point, int& column, int& row) const;
  // Every cell of the shape anchored at the point lies on the board, may be
  // built on and is free.
  bool CanPlace(const std::vector<SShapeCell>& shape, const zormath::Vec3f& point) const;
  // Covers the shape's cells with its rail under piece number `piece`; the
  // anchor cell's centre is returned in `snapped`. False (nothing changes)
  // when the point has no cell.
  bool Place(const std::vector<SShapeCell>& shape, const zormath::Vec3f& point, int piece, zormath::Vec3f& snapped);
  // Uncovers the shape's cells and clears their sides.
  void Lift(const std::vector<SShapeCell>& shape, const zormath::Vec3f& point);
  // Nothing covered but the two fixed rail ends.
  void ResetBoard();

  // Depth-first along joined sides from `from`: true when the rail reaches
  // `to`. Every piece the trace passes through is handed to `lit`.
  bool TraceRail(SGridCell& from, SGridCell& to, bool first, const std::function<void(int piece)>& lit);

 private:
  std::vector<SGridCell> mCells;
  std::vector<const SGridCell*> mVisited;
};
