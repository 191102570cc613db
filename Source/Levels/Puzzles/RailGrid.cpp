/*
 * Implements the rail puzzle board. The constructor sets each cell's centre along two ground-plane
 * axes, LoadGridInfo marks the buildable cells from XML, and FindCell maps a scene point to a cell
 * within the snap radius. CanPlace, Place and Lift all anchor a shape at that cell and walk its
 * offsets; Place writes each covered cell's sides and piece id, and Lift clears them. Place does
 * not test buildability or occupancy itself; that test is CanPlace. TraceRail walks joined sides
 * depth-first through mVisited, which is cleared only on a trace's first call.
 */
#include "Levels/Puzzles/RailGrid.h"

#include <algorithm>
#include <cmath>

#include "Engine/TinyXmlExt/TinyXmlExt.h"
#include "Engine/zorlog/LogHere.h"
#include "Platform/Strings.h"

namespace {

// The board's two axes lie at plus and minus this angle from x.
constexpr float kAxisAngle = 0.6588618f;
// The centre of cell column 0, row 0; every other centre is offset from it along the two axes.
const zormath::Vec3f kOrigin(-782.0f, 0.0f, -1.0f);

// dColumn, dRow, sides 0..3.
const std::vector<SShapeCell> kShapes[7] = {
    {{0, 0, {0, 1, 1, 0}}, {1, 0, {0, 1, 0, 1}}, {0, 1, {1, 0, 1, 0}}, {0, 2, {1, 0, 1, 0}}},
    {{0, 0, {0, 0, 1, 1}}, {-1, 0, {0, 1, 0, 1}}, {0, 1, {1, 0, 1, 0}}},
    {{0, 0, {1, 0, 0, 1}}, {-1, 0, {0, 1, 0, 1}}},
    {{0, 0, {1, 1, 0, 0}}},
    {{0, 0, {1, 0, 0, 1}}},
    {{0, 0, {0, 1, 0, 1}}},
    {{0, 0, {1, 0, 1, 0}}},
};

}  // namespace

// The start end opens only on side 1, toward column + 1; the end opens only on side 3, toward
// column - 1.
const SShapeCell CRailGrid::kStart = {0, 0, {0, 1, 0, 0}};
const SShapeCell CRailGrid::kEnd = {0, 0, {0, 0, 0, 1}};

// The side is unsigned, so a negative int passed in wraps above 3 and is refused like any other
// out-of-range side.
uint32_t SGridCell::GetSideCell(uint32_t side) const {
  if (side > 3) {
    zuzorev::LogError(L"Incorrect SideCell value!");
    return 0;
  }
  return sideCell[side];
}

void SGridCell::SetSideCell(uint32_t side, uint32_t value) {
  if (side > 3) {
    zuzorev::LogError(L"Incorrect SideCell value!");
    return;
  }
  sideCell[side] = value;
}

// Any number outside 0..6 gets a shared empty vector, so callers can iterate without a check.
// Given the empty shape, CanPlace is true whenever the point has a cell, and Place covers nothing.
const std::vector<SShapeCell>& RailShape(int shape) {
  static const std::vector<SShapeCell> kNone;
  return shape >= 0 && shape < 7 ? kShapes[shape] : kNone;
}

// Sizes the board to 289 default cells. Axis a points at +0.6589 rad and axis b at -0.6589 rad in
// x-z, so raising the column raises z and raising the row lowers it, while both raise x. For
// example, cell (1, 0) sits about (45.1, 0, 34.9) from kOrigin, near (-736.9, 0, 33.9).
CRailGrid::CRailGrid() : mCells(kCells) {
  const zormath::Vec3f a(std::cos(kAxisAngle), 0.0f, std::sin(kAxisAngle));
  const zormath::Vec3f b(std::cos(kAxisAngle), 0.0f, -std::sin(kAxisAngle));
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      SGridCell& cell = Cell(column, row);
      cell.position = kOrigin + a * (kPitch * static_cast<float>(column)) + b * (kPitch * static_cast<float>(row));
      cell.column = column;
      cell.row = row;
    }
  }
}

void CRailGrid::LoadGridInfo(const std::wstring& name) {
  // Keeps only the name after the last slash or backslash, for the log lines. With no separator,
  // npos + 1 wraps to 0 and the whole name is kept.
  const std::wstring file = name.substr(name.find_last_of(L"\\/") + 1);
  TiXmlDocument document;
  if (!LoadXmlDocument(document, name)) {
    zuzorev::LogError(L"Load %s!", file.c_str());
    return;
  }
  // A file that is not a grid, or of another size, changes no cell: the
  // flags it would set would be guesses.
  const TiXmlElement* root = document.FirstChildElement("GridInfo");
  if (!root) {
    const TiXmlElement* other = document.RootElement();
    const std::wstring tag = other ? Platform::Utf8ToWide(other->Value()) : std::wstring();
    zuzorev::LogError(L"Grid file %s: the root element is <%s>, not <GridInfo>; no cell is read.", file.c_str(),
                      tag.c_str());
    return;
  }
  const char* sizeText = root->Attribute("Size");
  if (!sizeText) {
    zuzorev::LogError(L"Grid file %s: <GridInfo> has no Size; no cell is read.", file.c_str());
    return;
  }
  int size = 0;
  if (!ReadWholeInt(sizeText, size) || size != kSize) {
    const std::wstring text = Platform::Utf8ToWide(sizeText);
    zuzorev::LogError(L"Loaded Grid Size is different! Grid file %s: Size=\"%s\", %d expected; no cell is read.",
                      file.c_str(), text.c_str(), kSize);
    return;
  }
  int index = 0;
  // Children are read in document order whatever their tag, and the n-th child sets cell n in
  // row-major order. For example, child 20 is column 3, row 1. The index also advances for
  // children without the attribute.
  for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement(), ++index) {
    // Children past the last cell are still counted, so the warning below reports the file's true
    // total.
    if (index >= kCells) continue;  // counted for the line below, not read
    // A child without the attribute leaves its cell as it was.
    const char* text = child->Attribute("isSuitableForConstruction");
    if (!text) continue;
    int suitable = 0;
    if (!ReadWholeInt(text, suitable) || suitable < 0) {
      // One spoilt cell costs that cell only: it is not built on, and the
      // rest of the board is read as written.
      const std::wstring value = Platform::Utf8ToWide(text);
      zuzorev::LogWarning(L"Grid file %s: cell %d (column %d, row %d) has isSuitableForConstruction=\"%s\", "
                          L"no number 0 or above; it is not built on.",
                          file.c_str(), index, index % kSize, index / kSize, value.c_str());
      suitable = 0;
    }
    // Any accepted value above 0 is stored as 1.
    mCells[index].isSuitable = suitable != 0 ? 1 : 0;
  }
  // When there are too few children, the cells past them keep whatever flags they had, whether
  // from the constructor (0) or from an earlier load.
  if (index != kCells)
    zuzorev::LogWarning(index < kCells ? L"Grid file %s has %d cells, %d expected; the cells past the last keep "
                                         L"their flags."
                                       : L"Grid file %s has %d cells, %d expected; those past the last are ignored.",
                        file.c_str(), index, kCells);
}

// Scans all 289 cells in row-major order and stops at the first match, testing x-z distance only
// (y is ignored). A point exactly halfway between two centres lies within 28.5 of both, so the one
// that comes first in row-major order wins. A miss sets both outputs to -1.
bool CRailGrid::FindCell(const zormath::Vec3f& point, int& column, int& row) const {
  for (const SGridCell& cell : mCells) {
    const float dx = cell.position.x - point.x;
    const float dz = cell.position.z - point.z;
    if (std::sqrt(dx * dx + dz * dz) <= kSnap) {
      column = cell.column;
      row = cell.row;
      return true;
    }
  }
  column = row = -1;
  return false;
}

// Every offset from the anchor must land on the board on a buildable, uncovered cell. For example,
// shape 0 anchored at (16, 5) fails, because its cell (17, 5) is off the board.
bool CRailGrid::CanPlace(const std::vector<SShapeCell>& shape, const zormath::Vec3f& point) const {
  int column = 0, row = 0;
  if (!FindCell(point, column, row)) return false;
  return std::all_of(shape.begin(), shape.end(), [&](const SShapeCell& part) {
    const int c = column + part.dColumn, r = row + part.dRow;
    return OnBoard(c, r) && Cell(c, r).isSuitable && !Cell(c, r).occupied;
  });
}

// Offsets that fall off the board are skipped. A cell that is already covered has its sides and
// piece id overwritten.
bool CRailGrid::Place(const std::vector<SShapeCell>& shape, const zormath::Vec3f& point, int piece,
                      zormath::Vec3f& snapped) {
  int column = 0, row = 0;
  if (!FindCell(point, column, row)) return false;
  snapped = Cell(column, row).position;
  for (const SShapeCell& part : shape) {
    const int c = column + part.dColumn, r = row + part.dRow;
    if (!OnBoard(c, r)) continue;
    SGridCell& cell = Cell(c, r);
    cell.occupied = 1;
    std::copy(std::begin(part.sides), std::end(part.sides), cell.sideCell);
    cell.pieceId = piece;
  }
  return true;
}

// Only cells reached from the same anchor are cleared, so the point must find the cell Place used.
// The piece id stays as it was.
void CRailGrid::Lift(const std::vector<SShapeCell>& shape, const zormath::Vec3f& point) {
  int column = 0, row = 0;
  if (!FindCell(point, column, row)) return;
  for (const SShapeCell& part : shape) {
    const int c = column + part.dColumn, r = row + part.dRow;
    if (!OnBoard(c, r)) continue;
    SGridCell& cell = Cell(c, r);
    cell.occupied = 0;
    std::fill(std::begin(cell.sideCell), std::end(cell.sideCell), 0u);
  }
}

// Clears only the covered flags. Stale sides and piece ids on other cells do no harm, because
// TraceRail tests occupied before reading sides. Buildable flags are untouched. The start (3, 6)
// opens toward column 4 and the end (15, 7) opens toward column 14.
void CRailGrid::ResetBoard() {
  for (SGridCell& cell : mCells) cell.occupied = 0;
  SGridCell& start = Cell(kStartColumn, kStartRow);
  SGridCell& end = Cell(kEndColumn, kEndRow);
  start.occupied = 1;
  end.occupied = 1;
  start.sideCell[1] = 1;
  end.sideCell[3] = 1;
}

// Pass first = true to start a trace; the recursive calls pass false so they share one visited
// list. A step counts only when the neighbour is covered and open on the facing side, (side + 2) %
// 4. For example, leaving through side 1 needs side 3 open on the cell at column + 1.
bool CRailGrid::TraceRail(SGridCell& from, SGridCell& to, bool first, const std::function<void(int piece)>& lit) {
  if (first) {
    mVisited.clear();
    mVisited.push_back(&from);
  }
  static const int kStepColumn[4] = {0, 1, 0, -1};
  static const int kStepRow[4] = {-1, 0, 1, 0};
  for (int side = 0; side < 4; ++side) {
    if (!from.sideCell[side]) continue;
    const int c = from.column + kStepColumn[side], r = from.row + kStepRow[side];
    if (!OnBoard(c, r)) continue;
    SGridCell& next = Cell(c, r);
    if (!next.occupied || !next.sideCell[(side + 2) % 4]) continue;
    // `to` is tested before the visited list and before `lit`, so the target cell's piece is never
    // handed to `lit`.
    if (&next == &to) return true;
    if (std::find(mVisited.begin(), mVisited.end(), &next) != mVisited.end()) continue;
    // Called once per newly visited cell. A piece covering several cells is therefore reported
    // several times, and cells on dead-end branches are reported even when the trace then fails.
    if (lit) lit(next.pieceId);
    mVisited.push_back(&next);
    if (TraceRail(next, to, false, lit)) return true;
  }
  return false;
}
