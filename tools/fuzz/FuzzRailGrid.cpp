// Any bytes as the rail puzzle's grid file, read through the file system,
// then every shape laid, traced and lifted across the whole board.
#include "FuzzSupport.h"
#include "Levels/Puzzles/RailGrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::SetUp();
  fuzzsupport::SampleCore();
  CRailGrid grid;
  grid.LoadGridInfo(fuzzsupport::WriteInput(data, size, "a_b12_mg4_GridInfo.xml"));
  grid.ResetBoard();
  SGridCell& start = grid.Cell(CRailGrid::kStartColumn, CRailGrid::kStartRow);
  SGridCell& end = grid.Cell(CRailGrid::kEndColumn, CRailGrid::kEndRow);
  int piece = 0;
  for (int row = 0; row < CRailGrid::kSize; ++row) {
    for (int column = 0; column < CRailGrid::kSize; ++column) {
      const std::vector<SShapeCell>& shape = RailShape((row * CRailGrid::kSize + column) % 8);
      const zormath::Vec3f at = grid.Cell(column, row).position;
      zormath::Vec3f snapped;
      if (grid.CanPlace(shape, at)) grid.Place(shape, at, piece++ % 21, snapped);
    }
  }
  grid.TraceRail(start, end, true, [](int) {});
  grid.TraceRail(end, start, true, nullptr);
  for (int row = 0; row < CRailGrid::kSize; row += 2)
    for (int column = 0; column < CRailGrid::kSize; column += 3)
      grid.Lift(RailShape(column % 7), grid.Cell(column, row).position);
  grid.TraceRail(start, end, true, nullptr);
  return 0;
}
